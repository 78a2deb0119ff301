/*
 * Widget tests for SyncScreen. Each test gets a fresh TestUmgebung with an opened repo and a shown
 * screen from init, and cleanup deletes both. Most tests switch on the page's own receiver and
 * then use zielPorts to aim the sending side at that receiver's ports. This lets sending and
 * searching run over loopback inside one process. The helpers find rows by object name, read the
 * current snackbar text, and list the device rows a search produced. The checks cover the receiver
 * toggle, the PIN row, the device row, a busy port, sending with a right or wrong PIN, searching,
 * plain-text names, search errors and port release.
 */
#include "OberflaechenTest.h"
#include "Snackbar.h"
#include "SyncEmpfaenger.h"
#include "SyncEmpfangSektion.h"
#include "SyncScreen.h"
#include "SyncSendenSektion.h"
#include "SyncTesthilfe.h"
#include "SyncZeile.h"
#include "SystemNetz.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QLineEdit>
#include <QNetworkDatagram>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>
#include <QUdpSocket>

using namespace Qt::Literals::StringLiterals;
using namespace OberflaechenTest;
using namespace SyncTesthilfe;

namespace {

// Snackbar::aktuelle may find no snackbar. In that case the result is an empty string, so
// comparing with QString() means that no message is shown.
QString snack(QWidget *w)
{
    Snackbar *s = Snackbar::aktuelle(w);
    return s ? s->text() : QString();
}

// findChild returns nullptr for an unknown object name. Callers dereference the result directly,
// so the row must exist on the page.
SyncZeile *zeile(QWidget *in, const QString &objekt) { return in->findChild<SyncZeile *>(objekt); }

// The rows of the devices found, by title and subtitle.
QStringList geraete(QWidget *in)
{
    QStringList liste;
    for (SyncZeile *z : in->findChildren<SyncZeile *>())
        if (z->isVisibleTo(in) && z->accessibleDescription().startsWith(u"127."_s))
            liste << z->text() + u" @ "_s + z->accessibleDescription();
    return liste;
}

} // namespace

class TestSyncScreen : public QObject
{
    Q_OBJECT

    TestUmgebung *m_u = nullptr;
    SyncScreen *m_s = nullptr;

    // The receiver is reached through the screen, so this is usable only while the screen exists.
    SyncEmpfaenger *empfaenger() const { return m_s->empfang()->empfaenger(); }

    void schalteEmpfang()
    {
        // The ports are read only after the click, because they are taken from the receiver the
        // click has just started.
        klicke(knopf(m_s, u"Empfang aktiv"_s));
        // The sending side of the same page aims at this receiver.
        zielPorts(empfaenger()->httpPort(), empfaenger()->suchPort());
    }

    // Types the address, sends, and answers the PIN question.
    void sendeAn(const QString &adresse, const std::optional<QString> &pin)
    {
        // The address is set directly on the line edit rather than typed, so only the send path is
        // exercised.
        feld(m_s, u"Oder IP-Adresse eingeben"_s)->zeile()->setText(adresse);
        klicke(knopf(m_s, u"An diese IP senden"_s));
        // The PIN dialog must already exist right after the click. Its text names the address, so
        // a wrong target would show up here.
        QDialog *d = dialog(m_s);
        QVERIFY(d);
        QCOMPARE(d->accessibleName(), u"PIN eingeben"_s);
        QCOMPARE(dialogText(d), u"Der komplette Datenbestand dieses Geräts wird an %1 übertragen und ERSETZT dort "
                                u"alles. Gib die PIN ein, die auf dem Empfänger angezeigt wird."_s.arg(adresse));
        // There are three cases. With no value the dialog is cancelled. With an empty string
        // "Übertragen" is pressed with nothing typed. Otherwise the PIN is typed.
        if (!pin) {
            klicke(knopf(d, u"Abbrechen"_s));
            return;
        }
        auto *feld = d->findChild<QLineEdit *>(u"pin"_s);
        // QTRY waits because the PIN field gets focus only through the event loop.
        QTRY_VERIFY(feld->hasFocus());
        if (!pin->isEmpty()) {
            // One extra digit is typed beyond the PIN. With PIN "4821", typing "48219" must leave
            // "4821" in the field.
            QTest::keyClicks(feld, *pin + u"9"_s);
            // Four characters at most.
            QCOMPARE(feld->text(), *pin);
        }
        klicke(knopf(d, u"Übertragen"_s));
    }

private slots:
    void init()
    {
        // Every test starts on a fresh environment. freieNetze runs before the screen is built.
        m_u = new TestUmgebung;
        m_u->oeffneRepo();
        freieNetze();
        m_s = new SyncScreen;
        // The window is resized and the test waits for it to be exposed, because the isVisibleTo
        // checks and the clicks need a shown window.
        m_s->resize(480, 1000);
        m_s->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_s));
    }

    void cleanup()
    {
        // The pointer is reset to nullptr after deleting. A test that already deleted the screen
        // sets it to nullptr, and then this delete does nothing.
        delete m_s;
        m_s = nullptr;
        delete m_u;
        m_u = nullptr;
    }

    void seite()
    {
        // This is the start state: the receiver is off and the PIN and status rows are hidden.
        QCOMPARE(m_s->titel(), u"Synchronisation"_s);
        QVERIFY(zeigt(m_s, u"AUF DIESEM GERÄT EMPFANGEN"_s));
        QVERIFY(zeigt(m_s, u"AN ANDERES GERÄT SENDEN"_s));
        QVERIFY(knopf(m_s, u"Geräte im WLAN suchen"_s));
        QVERIFY(!zeile(m_s, u"pin"_s)->isVisibleTo(m_s));
        QVERIFY(!zeile(m_s, u"status"_s)->isVisibleTo(m_s));
        QCOMPARE(zeile(m_s, u"empfangAktiv"_s)->accessibleDescription(),
                 u"Einschalten, wenn dieses Gerät die Daten bekommen soll"_s);
    }

    void empfangEinUndAus()
    {
        schalteEmpfang();
        QVERIFY(empfaenger()->aktiv());
        SyncZeile *schalter = zeile(m_s, u"empfangAktiv"_s);
        QVERIFY(schalter->isChecked());
        QCOMPARE(schalter->accessibleDescription(), u"Wartet auf Übertragung von einem anderen Gerät …"_s);
        SyncZeile *pin = zeile(m_s, u"pin"_s);
        QVERIFY(pin->isVisibleTo(m_s));
        // The PIN has four digits and no leading zero, so it lies in the range 1000 to 9999.
        QVERIFY(QRegularExpression(u"^[1-9][0-9]{3}$"_s).match(pin->text()).hasMatch());
        QCOMPARE(pin->text(), empfaenger()->pin());
        QCOMPARE(zeile(m_s, u"geraet"_s)->text(),
                 u"Dieses Gerät: „%1“ · %2"_s.arg(SyncProtokoll::hostName(),
                                                   SyncProtokoll::adressenText(SyncProtokoll::eigeneAdressen())));

        // Clicking the toggle again stops the receiver, and the page returns to its start state.
        klicke(schalter);
        QVERIFY(!empfaenger()->aktiv());
        QVERIFY(!schalter->isChecked());
        QVERIFY(!pin->isVisibleTo(m_s));
        QCOMPARE(schalter->accessibleDescription(), u"Einschalten, wenn dieses Gerät die Daten bekommen soll"_s);
    }

    // The row shows the name this computer has on the network and every address it can be reached at there,
    // as the system itself lists them, and beneath it the hint for the firewall's question.
    void diesesGeraetWieDasSystemEsNennt()
    {
        schalteEmpfang();
        SyncZeile *geraet = zeile(m_s, u"geraet"_s);
        QVERIFY(geraet->isVisibleTo(m_s));
        const QString name = SystemNetz::rechnerName();
        QVERIFY(!name.isEmpty());
        const QString anfang = u"Dieses Gerät: „%1“ · "_s.arg(name);
        QVERIFY2(geraet->text().startsWith(anfang), qPrintable(geraet->text()));
        // Addresses are separated by "  ·  " with two spaces on each side. The name is followed by
        // " · " with one space, which is cut off through anfang first.
        QStringList gezeigt = geraet->text().mid(anfang.size()).split(u"  ·  "_s, Qt::SkipEmptyParts);
        QStringList erwartet;
        // The expected list leaves out loopback addresses, link-local addresses and duplicates.
        // Both lists are sorted afterwards, so only the set of addresses has to match, not its
        // order.
        for (const QHostAddress &a : SystemNetz::adressen())
            if (!a.isLoopback() && !a.isLinkLocal() && !erwartet.contains(a.toString()))
                erwartet << a.toString();
        gezeigt.sort();
        erwartet.sort();
        QCOMPARE(gezeigt, erwartet);
        QCOMPARE(geraet->accessibleName(), geraet->text());
        QCOMPARE(geraet->accessibleDescription(),
                 u"Falls nichts ankommt: Windows-Firewall-Abfrage beim ersten Start mit „Zulassen“ bestätigen"_s);
        // The name comes from the system, so the label must show any markup in it as plain text.
        QCOMPARE(geraet->titelLabel()->textFormat(), Qt::PlainText);
        // The same name answers a search and /info.
        QCOMPARE(empfaenger()->hostName(), name);
        // The row text is written to the test log for reading when the test runs on a given
        // machine.
        qInfo("%s", qPrintable(geraet->text()));
    }

    void belegterPort()
    {
        QTcpServer belegt;
        // Listening on port 0 gets a free port. setzeNetz then points the receiver's HTTP port at
        // this socket, which is already taken, so starting the receiver fails.
        QVERIFY(belegt.listen(QHostAddress::AnyIPv4, 0));
        SyncProtokoll::setzeNetz({.http = belegt.serverPort(), .suche = 0});
        klicke(knopf(m_s, u"Empfang aktiv"_s));
        // The expected message is the fixed prefix followed by SyncProtokoll::portBelegt for the
        // taken port. After that the toggle, the receiver and the PIN row all stay off.
        QCOMPARE(snack(m_s), u"Empfang konnte nicht gestartet werden: "_s
                                 + SyncProtokoll::portBelegt(belegt.serverPort()));
        QVERIFY(!empfaenger()->aktiv());
        QVERIFY(!zeile(m_s, u"empfangAktiv"_s)->isChecked());
        QVERIFY(!zeile(m_s, u"pin"_s)->isVisibleTo(m_s));
    }

    void sendenAnDieseIp_data()
    {
        QTest::addColumn<bool>("pinRichtig");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("richtige PIN") << true << u"Übertragen — „127.0.0.1“ hat jetzt deinen Datenbestand."_s;
        QTest::newRow("falsche PIN") << false << u"PIN falsch — Übertragung abgelehnt."_s;
    }

    void sendenAnDieseIp()
    {
        QFETCH(bool, pinRichtig);
        QFETCH(QString, meldung);
        // The page sends to its own receiver.
        schalteEmpfang();
        const QString pin = empfaenger()->pin();
        // The wrong PIN is chosen so that it always differs from the real one. It is "1000",
        // unless the real PIN is "1000", in which case it is "1001".
        sendeAn(u"127.0.0.1"_s, pinRichtig ? pin : (pin == u"1000"_s ? u"1001"_s : u"1000"_s));
        // Right after confirming, the send is already running, and both buttons are locked until
        // it ends.
        QVERIFY(m_s->senden()->sendet());
        QVERIFY(!knopf(m_s, u"An diese IP senden"_s)->isEnabled());
        QVERIFY(!knopf(m_s, u"Geräte im WLAN suchen"_s)->isEnabled());
        QVERIFY(zeigt(m_s, u"Datenbestand wird übertragen …"_s));
        // The timeout of 30 s covers the whole transfer over loopback.
        QTRY_COMPARE_WITH_TIMEOUT(snack(m_s), meldung, 30000);
        QVERIFY(!m_s->senden()->sendet());
        QVERIFY(knopf(m_s, u"An diese IP senden"_s)->isEnabled());
        QVERIFY(!zeigt(m_s, u"Datenbestand wird übertragen …"_s));
        SyncZeile *status = zeile(m_s, u"status"_s);
        // The status row appears only after a transfer that was accepted. A wrong PIN leaves it
        // hidden.
        if (pinRichtig) {
            QTRY_VERIFY(status->isVisibleTo(m_s));
            QCOMPARE(status->text(), u"Datenbestand von „%1“ übernommen — 10.03.2026, 09:30 Uhr"_s.arg(
                                         SyncProtokoll::hostName()));
        } else {
            QVERIFY(!status->isVisibleTo(m_s));
        }
    }

    void ohneAdresseOderPinWirdNichtGesendet()
    {
        // With the address field still empty, clicking does not open a dialog at all.
        klicke(knopf(m_s, u"An diese IP senden"_s));
        QVERIFY(!dialog(m_s));

        // Cancelling the dialog and confirming with an empty PIN both close the dialog without
        // starting a transfer or showing a snackbar.
        sendeAn(u"127.0.0.1"_s, std::nullopt);
        QTRY_VERIFY(!dialog(m_s));
        QVERIFY(!m_s->senden()->sendet());

        sendeAn(u"127.0.0.1"_s, u""_s);
        QTRY_VERIFY(!dialog(m_s));
        QVERIFY(!m_s->senden()->sendet());
        QCOMPARE(snack(m_s), QString());
    }

    void suchenFindetDenEmpfaengerEinmal()
    {
        schalteEmpfang();
        klicke(knopf(m_s, u"Geräte im WLAN suchen"_s));
        // While searching, the search row is disabled and shows the progress text.
        QVERIFY(m_s->senden()->sucht());
        SyncZeile *suchen = zeile(m_s, u"suchen"_s);
        QCOMPARE(suchen->text(), u"Suche Geräte im WLAN …"_s);
        QVERIFY(!suchen->isEnabled());
        // Three requests, three answers from one address: one row.
        QTRY_VERIFY_WITH_TIMEOUT(!m_s->senden()->sucht(), 6000);
        QCOMPARE(geraete(m_s), QStringList{SyncProtokoll::hostName() + u" @ 127.0.0.1"_s});
        QCOMPARE(suchen->text(), u"Geräte im WLAN suchen"_s);
        QVERIFY(suchen->isEnabled());

        // A new search starts with an empty list.
        empfaenger()->stoppe();
        // The receiver is stopped first, so nothing answers this search. The empty list right
        // after the click shows that the old result was cleared when the search started.
        klicke(suchen);
        QVERIFY(geraete(m_s).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!m_s->senden()->sucht(), 6000);
        QVERIFY(geraete(m_s).isEmpty());
    }

    void gefundenerNameIstKlartext()
    {
        QUdpSocket fremd;
        // This socket stands in for a receiver. It is bound to a free localhost port and answers
        // every datagram with a reply whose name part contains markup.
        QVERIFY(fremd.bind(QHostAddress::LocalHost, 0));
        connect(&fremd, &QUdpSocket::readyRead, this, [&fremd] {
            while (fremd.hasPendingDatagrams()) {
                const QNetworkDatagram d = fremd.receiveDatagram();
                fremd.writeDatagram("KORVI_HIER_V1|<b>PC</b>", d.senderAddress(), quint16(d.senderPort()));
            }
        });
        // Only the search port is set, so the search goes to this socket.
        zielPorts(0, fremd.localPort());
        klicke(knopf(m_s, u"Geräte im WLAN suchen"_s));
        // The row title is the text after "|" in the reply, shown literally.
        QTRY_COMPARE(geraete(m_s), QStringList{u"<b>PC</b> @ 127.0.0.1"_s});
        for (SyncZeile *z : m_s->findChildren<SyncZeile *>())
            if (z->text() == u"<b>PC</b>"_s)
                QCOMPARE(z->titelLabel()->textFormat(), Qt::PlainText);
        // The test waits for the search to end so that none is still running when cleanup deletes
        // the screen.
        QTRY_VERIFY_WITH_TIMEOUT(!m_s->senden()->sucht(), 6000);
    }

    void suchFehler()
    {
        // An IPv6 target cannot be reached from a socket bound to IPv4.
        SyncProtokoll::setzeNetz({.http = 0, .suche = 9, .suchZiel = QHostAddress(u"::1"_s)});
        klicke(knopf(m_s, u"Geräte im WLAN suchen"_s));
        QTRY_VERIFY(!m_s->senden()->sucht());
        // The message starts with the fixed prefix, and the rest is the socket's error. The search
        // row is usable again afterwards.
        QVERIFY2(snack(m_s).startsWith(u"Gerätesuche fehlgeschlagen: "_s), qPrintable(snack(m_s)));
        QVERIFY(zeile(m_s, u"suchen"_s)->isEnabled());
    }

    void schliessenGibtDiePortsFrei()
    {
        schalteEmpfang();
        // The ports are read before the screen is deleted, because they are reached through it.
        const quint16 http = empfaenger()->httpPort();
        const quint16 suche = empfaenger()->suchPort();
        delete m_s;
        // m_s is set to nullptr so that cleanup does not delete the screen a second time.
        m_s = nullptr;
        QTcpServer tcp;
        // Listening on the same TCP port succeeds only if the receiver released it when the screen
        // was deleted.
        QVERIFY(tcp.listen(QHostAddress::AnyIPv4, http));
        QUdpSocket udp;
        // DontShareAddress makes the bind fail if the UDP search port is still held by anyone.
        QVERIFY(udp.bind(QHostAddress::AnyIPv4, suche, QAbstractSocket::DontShareAddress));
    }
};

KORVI_TEST(TestSyncScreen)
#include "tst_syncscreen.moc"
