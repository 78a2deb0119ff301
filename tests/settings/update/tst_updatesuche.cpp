/*
 * Tests the update search as the user sees it. A local https test server answers for version.json,
 * either the manual search (sucheUpdate) or the automatic check (autoUpdateCheck) fetches it
 * against the installed 2.34.0, and the tests compare the resulting snackbar text or offer dialog.
 * Each test builds its own UpdateUmgebung. init hands a fresh TestLinks to Links so that opened
 * URLs can be read through m_links, and cleanup takes it away again. Data-driven cases pair one
 * server answer with the exact text expected; other tests cover address configuration, manifest
 * size and time limits, and the single check made when HauptScreen starts.
 */
#include "Dialoge.h"
#include "EinstellungenAnschluesse.h"
#include "EinstellungenScreen.h"
#include "EinstellungsZeile.h"
#include "Fehler.h"
#include "HauptScreen.h"
#include "Links.h"
#include "Navigation.h"
#include "TestLauf.h"
#include "OberflaechenTest.h"
#include "Start.h"
#include "UpdateSuche.h"
#include "UpdateTesthilfe.h"
#include "VersionsInfo.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

using namespace Qt::Literals::StringLiterals;
using namespace OberflaechenTest;

// Needed so manifestGrenzen_data can use TestAntwort as a QTest column and manifestGrenzen can
// QFETCH it.
Q_DECLARE_METATYPE(TestAntwort)

class TestUpdateSuche : public QObject
{
    Q_OBJECT

    TestLinks *m_links = nullptr;

    // Waits until the server has answered `n` requests and the client has had time to act on the answer.
    static void warteAufAnfragen(const UpdateUmgebung &e, int n)
    {
        // Callers check afterwards that nothing was shown, so waiting for the request keeps a
        // silent check from passing merely because it had not run yet.
        QTRY_COMPARE(e.server.anfragen.size(), n);
        QTest::qWait(300);
    }

    // The automatic check finds 2.35.0 and shows its message.
    static void automatischGefunden(UpdateUmgebung &e)
    {
        // Sets the body the test server returns for /version.json, the path manuelleMeldung
        // checks.
        e.manifest(R"({"version":"2.35.0"})"_ba);
        autoUpdateCheck(&e.fenster);
        // QTRY_COMPARE polls because the check finishes asynchronously, after the server has
        // answered.
        QTRY_COMPARE(e.snack(), u"Update verfügbar: Version 2.35.0"_s);
    }

private slots:
    // Trusts the test CA for the whole run; the "foreign certificate" row builds UpdateUmgebung
    // with false instead.
    void initTestCase() { TestServer::vertraueTestCa(); }

    void init()
    {
        auto links = std::make_unique<TestLinks>();
        // A non-owning pointer kept before ownership moves into Links; it is only valid until
        // cleanup replaces the opener.
        m_links = links.get();
        Links::setzeOeffner(std::move(links));
    }

    // Drops the opener after each test, so m_links must not be read once this has run.
    void cleanup() { Links::setzeOeffner({}); }

    // Each row gives the HTTP status, the body and the full snackbar text left once the manual
    // search ends.
    void manuelleMeldung_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("404") << 404 << "nicht da"_ba << u"Update-Prüfung fehlgeschlagen: Exception: Server meldet HTTP 404"_s;
        // A well-formed, newer manifest under status 500 is still refused; the status alone
        // decides this row.
        QTest::newRow("500 with JSON") << 500 << R"({"version":"9.0.0"})"_ba
                                       << u"Update-Prüfung fehlgeschlagen: Exception: Server meldet HTTP 500"_s;
        QTest::newRow("no JSON") << 200 << "<html>"_ba
                                 << u"Update-Prüfung fehlgeschlagen: Exception: Die version.json des Servers ist kein JSON-Objekt."_s;
        QTest::newRow("array") << 200 << R"(["2.35.0"])"_ba
                               << u"Update-Prüfung fehlgeschlagen: Exception: Die version.json des Servers ist kein JSON-Objekt."_s;
        // Missing, null and empty version all lead to the same message.
        QTest::newRow("no version") << 200 << R"({"notizen":"x"})"_ba << u"Ungültige version.json (Feld \"version\" fehlt)."_s;
        QTest::newRow("null version") << 200 << R"({"version":null})"_ba << u"Ungültige version.json (Feld \"version\" fehlt)."_s;
        QTest::newRow("empty version") << 200 << R"({"version":""})"_ba << u"Ungültige version.json (Feld \"version\" fehlt)."_s;
        QTest::newRow("current") << 200 << R"({"version":"2.34.0"})"_ba << u"Du hast die aktuelle Version (2.34.0)."_s;
        // An older version with a valid archive still counts as current; the archive is not
        // considered when the version is not newer.
        QTest::newRow("older") << 200 << R"({"version":"2.33.99","windows":"https://x.example/u.zip"})"_ba
                               << u"Du hast die aktuelle Version (2.34.0)."_s;
        // A field of another type ends the check without a further word.
        QTest::newRow("version a number") << 200 << R"({"version":2.35})"_ba << u"Suche nach Updates …"_s;
        // These rows carry a newer, valid version, yet a wrongly typed field still ends the search
        // with no offer and no error text.
        QTest::newRow("windows a number") << 200 << R"({"version":"2.35.0","windows":1})"_ba << u"Suche nach Updates …"_s;
        QTest::newRow("notizen a list") << 200 << R"({"version":"2.35.0","notizen":[]})"_ba << u"Suche nach Updates …"_s;
    }

    void manuelleMeldung()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, antwort);
        QFETCH(QString, meldung);
        UpdateUmgebung e;
        e.manifest(antwort, status);
        sucheUpdate(&e.fenster);
        // Compared without waiting: the search message appears synchronously, before any answer
        // arrives.
        QCOMPARE(e.snack(), u"Suche nach Updates …"_s);
        warteAufAnfragen(e, 1);
        QTRY_COMPARE(e.snack(), meldung);
        QCOMPARE(e.server.anfragen.first().methode, "GET"_ba);
        QCOMPARE(e.server.anfragen.first().pfad, "/version.json"_ba);
        // No row opens an offer, not even those whose version is newer.
        QVERIFY(!dialog(&e.fenster));
    }

    // Each row decides whether the test CA is trusted, optionally overrides the server address,
    // and gives the prefix the message must start with; the rest varies with the network error.
    void serverNichtErreichbar_data()
    {
        QTest::addColumn<bool>("vertraut");
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<QString>("beginn");
        QTest::newRow("refused") << true << u"https://127.0.0.1:1"_s
                                 << u"Update-Prüfung fehlgeschlagen: Exception: Server nicht erreichbar ("_s;
        // A certificate nobody vouches for is never accepted.
        QTest::newRow("foreign certificate") << false << QString()
                                             << u"Update-Prüfung fehlgeschlagen: Exception: Server nicht erreichbar ("_s;
        // %1 becomes the test server's port, so the https server is addressed over http and
        // refused by address alone.
        QTest::newRow("plain http") << true << u"http://127.0.0.1:%1"_s
                                    << u"Update-Prüfung fehlgeschlagen: Exception: Die Serveradresse „http://127.0.0.1:"_s;
    }

    void serverNichtErreichbar()
    {
        QFETCH(bool, vertraut);
        QFETCH(QString, adresse);
        QFETCH(QString, beginn);
        UpdateUmgebung e(vertraut);
        e.manifest(R"({"version":"2.35.0"})"_ba);
        // An empty address keeps the test server's own address.
        if (!adresse.isEmpty())
            e.setzeServer(adresse.contains(u"%1"_s) ? adresse.arg(e.server.serverPort()) : adresse);
        autoUpdateCheck(&e.fenster);
        sucheUpdate(&e.fenster);
        QTRY_VERIFY2(e.snack().startsWith(beginn), qPrintable(e.snack()));
        // In every row the test server records no request: the refused port and the http address
        // never reach it, and the failed certificate check leaves nothing recorded.
        QVERIFY(e.server.anfragen.isEmpty());
        // The automatic check stays silent: no message waits behind this one.
        Snackbar::aktuelle(&e.fenster)->schliessen();
        // Gives a queued message time to appear, so an empty snack proves the automatic check
        // posted nothing.
        QTest::qWait(400);
        QCOMPARE(e.snack(), QString());
    }

    // A manifest too large, or one that never finishes arriving, ends the search with its message.
    void manifestGrenzen_data()
    {
        QTest::addColumn<TestAntwort>("antwort");
        QTest::addColumn<QString>("meldung");
        // Just over 3 MiB of notes, three times the 1024 KiB limit named in the message.
        const QByteArray riesig = "{\"version\":\"2.35.0\",\"notizen\":\"" + QByteArray(3 * 1024 * 1024, 'x') + "\"}";
        const QString zuGross = u"Update-Prüfung fehlgeschlagen: Exception: Die Antwort des Servers ist größer als 1024 KiB."_s;
        const QString zuLang = u"Update-Prüfung fehlgeschlagen: Exception: Die Antwort des Servers kam nicht binnen 1 Sekunden vollständig an."_s;
        QTest::newRow("groß, mit Länge") << TestAntwort{200, riesig, "application/json"} << zuGross;
        // Same body with the fourth field set; the row names say the length is not sent, so the
        // limit must hold whether or not the size is announced in advance.
        QTest::newRow("groß, ohne Länge") << TestAntwort{200, riesig, "application/json", true} << zuGross;
        QTest::newRow("tropft") << TestAntwort{.koerper = R"({"version":"2.35.0","notizen":"Viele Neuerungen"})"_ba,
                                               .tropfenMs = 40}
                                << zuLang;
        QTest::newRow("stockt") << TestAntwort{.koerper = R"({"version":"2.35.0"})"_ba, .stockt = true} << zuLang;
        // Waits 60 s before answering, far beyond the 1000 ms deadline set in the test.
        QTest::newRow("antwortet nie") << TestAntwort{.koerper = R"({"version":"2.35.0"})"_ba, .verzoegerungMs = 60000}
                                       << zuLang;
    }

    void manifestGrenzen()
    {
        QFETCH(TestAntwort, antwort);
        QFETCH(QString, meldung);
        // Copies the current limits and writes them back at scope exit, even when a failed check
        // returns early, so other tests keep the defaults.
        const auto zurueck = qScopeGuard([vorher = Update::manifestGrenzen()] { Update::manifestGrenzen() = vorher; });
        // A 1 s deadline matches the "1 Sekunden" text and keeps slow rows short; the 8 s wait
        // below leaves room for it.
        Update::manifestGrenzen().fristMs = 1000;
        UpdateUmgebung e;
        e.server.antworte("/version.json", antwort);
        sucheUpdate(&e.fenster);
        QCOMPARE(e.snack(), u"Suche nach Updates …"_s);
        QTRY_COMPARE_WITH_TIMEOUT(e.snack(), meldung, 8000);
        QVERIFY(!dialog(&e.fenster));
    }

    // datei is the content written to AnbieterServer::dateiName in the documents folder (null
    // means no file); an empty adresse means adresse() must throw Fehler.
    void serverAdresse_data()
    {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QString>("adresse");
        QTest::newRow("no file: the build's") << QByteArray() << u"https://update.korvi.example/version.json"_s;
        // A file of blanks and line breaks counts as no file.
        QTest::newRow("blank file: the build's") << " \r\n"_ba << u"https://update.korvi.example/version.json"_s;
        // Surrounding blanks are trimmed and the path is kept, with version.json appended after
        // its slash.
        QTest::newRow("own, with a path") << "  https://korvi.example.net/app/ \n"_ba
                                          << u"https://korvi.example.net/app/version.json"_s;
        QTest::newRow("http") << "http://korvi.example.net"_ba << QString();
        QTest::newRow("no host") << "https://"_ba << QString();
        QTest::newRow("not an address") << "update server"_ba << QString();
    }

    void serverAdresse()
    {
        QFETCH(QByteArray, datei);
        QFETCH(QString, adresse);
        TestUmgebung u;
        Plattform::setzeStandardServer({});
        // isNull tells "no file" apart from a file whose content is blank.
        if (!datei.isNull())
            TestUmgebung::schreibeDatei(Plattform::pfad(u.dokumente(), AnbieterServer::dateiName), datei);
        if (adresse.isEmpty())
            QVERIFY_THROWS_EXCEPTION(Fehler, AnbieterServer::adresse(u"/version.json"_s));
        else
            QCOMPARE(AnbieterServer::adresse(u"/version.json"_s).toString(), adresse);
    }

    void angebot_data()
    {
        QTest::addColumn<int>("breite");
        QTest::newRow("phone: actions stacked") << 412;
        QTest::newRow("desktop: actions in a row") << 1280;
    }

    void angebot()
    {
        QFETCH(int, breite);
        UpdateUmgebung e;
        e.fenster.resize(breite, 860);
        const QString archiv = e.server.basis() + u"/u.zip"_s;
        // The notes contain HTML tags and an escaped newline, to check how the dialog shows them.
        e.manifest(u"{\"version\":\"2.35.0\",\"notizen\":\"Neu: <b>Skizzen</b>\\nund mehr\",\"windows\":\"%1\"}"_s.arg(archiv).toUtf8());
        sucheUpdate(&e.fenster);
        QTRY_VERIFY(dialog(&e.fenster));
        QDialog *d = dialog(&e.fenster);
        QCOMPARE(d->windowTitle(), u"Update auf Version 2.35.0"_s);
        // The search has ended: its message is gone, not left under the dialog.
        QCOMPARE(e.snack(), QString());
        QVERIFY(zeigt(d, u"Installiert: 2.34.0 — verfügbar: 2.35.0"_s));
        const auto *notizen = d->findChild<QLabel *>(u"notizen"_s);
        QVERIFY(notizen);
        QCOMPARE(notizen->text(), u"Neu: <b>Skizzen</b>\nund mehr"_s);
        // The tags stay literal text and \n becomes a real line break; rich text is never
        // interpreted.
        QCOMPARE(notizen->textFormat(), Qt::PlainText);
        QVERIFY(zeigt(d, u"Die App lädt das Update, installiert es und startet sich neu. Daten bleiben erhalten."_s));
        QVERIFY(knopf(d, u"Später"_s));
        QVERIFY(knopf(d, u"Jetzt installieren"_s)->isEnabled());
        // Lets the layout settle before the button widths are read.
        QTest::qWait(50);
        for (const QString &k : {u"Später"_s, u"Im Browser laden"_s, u"Jetzt installieren"_s})
            QVERIFY2(knopf(d, k)->width() >= knopf(d, k)->sizeHint().width(), qPrintable(k));
        klicke(knopf(d, u"Im Browser laden"_s));
        QTRY_VERIFY(!dialog(&e.fenster));
        // The archive URL is opened exactly once, through the link opener.
        QCOMPARE(m_links->geoeffnet, QList<QUrl>{QUrl(archiv)});
    }

    // Each fragment is spliced after "version":"3" and leaves no usable archive: missing, empty,
    // null, http or not an address.
    void angebotOhneArchiv_data()
    {
        QTest::addColumn<QByteArray>("windows");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("empty") << R"(,"windows":"")"_ba;
        QTest::newRow("null") << R"(,"windows":null)"_ba;
        QTest::newRow("http") << R"(,"windows":"http://x.example/u.zip")"_ba;
        QTest::newRow("not an address") << R"(,"windows":"u.zip")"_ba;
    }

    void angebotOhneArchiv()
    {
        QFETCH(QByteArray, windows);
        UpdateUmgebung e;
        e.manifest(R"({"version":"3")"_ba + windows + "}");
        sucheUpdate(&e.fenster);
        QTRY_VERIFY(dialog(&e.fenster));
        QDialog *d = dialog(&e.fenster);
        // Without notes no notes label is created.
        QVERIFY(!d->findChild<QLabel *>(u"notizen"_s));
        QVERIFY(!knopf(d, u"Im Browser laden"_s));
        QVERIFY(!knopf(d, u"Jetzt installieren"_s)->isEnabled());
        klicke(knopf(d, u"Später"_s));
        QTRY_VERIFY(!dialog(&e.fenster));
        QVERIFY(m_links->geoeffnet.isEmpty());
        // Only version.json was fetched; nothing tried to load an archive.
        QCOMPARE(e.server.anfragen.size(), 1);
    }

    void automatischWartetUndBleibt()
    {
        UpdateUmgebung e;
        e.manifest(R"({"version":"2.35.0"})"_ba);
        // A message already shown before the automatic check starts.
        zeigeSnack(&e.fenster, u"Teil gespeichert."_s);
        autoUpdateCheck(&e.fenster);
        warteAufAnfragen(e, 1);
        // The message shown first is not pushed away.
        QCOMPARE(e.snack(), u"Teil gespeichert."_s);
        // The update message follows once the earlier one has gone.
        QTRY_COMPARE(e.snack(), u"Update verfügbar: Version 2.35.0"_s);
        // After longer than the standard duration the update message is still there: it stays
        // until acted on.
        QTest::qWait(Snackbar::standardDauer + 500);
        QCOMPARE(e.snack(), u"Update verfügbar: Version 2.35.0"_s);
        klicke(knopf(&e.fenster, u"Anzeigen"_s));
        QTRY_VERIFY(dialog(&e.fenster));
        QCOMPARE(dialog(&e.fenster)->windowTitle(), u"Update auf Version 2.35.0"_s);
        // "Anzeigen" runs a new search, so the dialog comes from a second request.
        QCOMPARE(e.server.anfragen.size(), 2);
    }

    void automatischWeggewischt()
    {
        UpdateUmgebung e;
        automatischGefunden(e);
        Snackbar *s = Snackbar::aktuelle(&e.fenster);
        QTest::qWait(300);
        const QPoint mitte = s->rect().center();
        QTest::mousePress(s, Qt::LeftButton, {}, mitte);
        // A 120 px drag to the right with the left button held, sent straight to the snackbar
        // between press and release.
        QMouseEvent zug(QEvent::MouseMove, QPointF(mitte + QPoint(120, 0)), s->mapToGlobal(QPointF(mitte + QPoint(120, 0))),
                        Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(s, &zug);
        QTest::mouseRelease(s, Qt::LeftButton, {}, mitte + QPoint(120, 0));
        QTRY_COMPARE(e.snack(), QString());
        // Dismissing the message makes no further request.
        QCOMPARE(e.server.anfragen.size(), 1);
    }

    void automatischErsetzt()
    {
        UpdateUmgebung e;
        automatischGefunden(e);
        // The settings tab's entry works while the message is shown, and replaces it.
        sucheUpdate(&e.fenster);
        // Compared without waiting: the manual search replaces the automatic message at once.
        QCOMPARE(e.snack(), u"Suche nach Updates …"_s);
        QTRY_VERIFY(dialog(&e.fenster));
    }

    // Answers the manual search reports (error, invalid, current) leave the automatic check
    // without any message.
    void automatischStill_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("antwort");
        QTest::newRow("404") << 404 << "x"_ba;
        QTest::newRow("no JSON") << 200 << "x"_ba;
        QTest::newRow("no version") << 200 << "{}"_ba;
        QTest::newRow("current") << 200 << R"({"version":"2.34.0"})"_ba;
        QTest::newRow("version a number") << 200 << R"({"version":3})"_ba;
    }

    void automatischStill()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, antwort);
        UpdateUmgebung e;
        e.manifest(antwort, status);
        autoUpdateCheck(&e.fenster);
        warteAufAnfragen(e, 1);
        QCOMPARE(e.snack(), QString());
        QVERIFY(!dialog(&e.fenster));
    }

    void startPrueftEinmal()
    {
        UpdateUmgebung e;
        e.u.oeffneRepo();
        e.manifest(R"({"version":"2.35.1"})"_ba);
        HauptScreen s;
        s.resize(900, 700);
        // Showing HauptScreen starts the automatic check.
        s.show();
        QTRY_COMPARE(e.server.anfragen.size(), 1);
        QTRY_VERIFY(Snackbar::aktuelle(&s));
        QCOMPARE(Snackbar::aktuelle(&s)->text(), u"Update verfügbar: Version 2.35.1"_s);
        s.hide();
        s.show();
        QTest::qWait(300);
        // Hiding and showing it again makes no second request.
        QCOMPARE(e.server.anfragen.size(), 1);
    }

    void einstellungenOeffnen()
    {
        UpdateUmgebung e;
        e.u.oeffneRepo();
        e.manifest(R"({"version":"2.34.0"})"_ba);
        // Connects the settings entries; they are reset at the end so later tests do not see them.
        verbindeAnschluesse();
        Navigation nav;
        nav.resize(480, 900);
        auto *tab = new EinstellungenScreen;
        nav.push(tab);
        nav.show();
        // The entries exist only once the tab has loaded.
        QTRY_VERIFY(geladen(tab));
        klicke(tab->eintrag(u"Nach Update suchen"_s));
        QTRY_VERIFY(Snackbar::aktuelle(tab));
        QTRY_COMPARE(Snackbar::aktuelle(tab)->text(), u"Du hast die aktuelle Version (2.34.0)."_s);
        klicke(tab->eintrag(u"Feedback senden"_s));
        QTRY_VERIFY(dialog(&nav));
        QCOMPARE(dialog(&nav)->windowTitle(), u"Feedback senden"_s);
        // Closes the feedback dialog so it does not outlive the test.
        dialog(&nav)->reject();
        einstellungenAnschluesse() = {};
    }
};

KORVI_TEST(TestUpdateSuche)
#include "tst_updatesuche.moc"
