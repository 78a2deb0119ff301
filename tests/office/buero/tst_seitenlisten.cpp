#include "AngebotDetailScreen.h"
#include "AngeboteTab.h"
#include "BueroTesthilfe.h"
#include "Oberflaeche.h"
#include "Plattform.h"
#include "RechnungenTab.h"
#include "TermineTab.h"
#include "TestLauf.h"
#include "Zugangsbaum.h"

#include <QAccessible>
#include <QScrollBar>

using namespace BueroTest;

namespace {

// More rows than a first page: offers, receivables or follow-ups (with appointments after them).
constexpr int anzahl = 2 * ZeilenModell::ersteZeilen + 37;

void fuelle(const QString &tab)
{
    Repo &r = Repo::i();
    const qint64 ba = baustelle(u"Dachausbau"_s, kunde(u"Falk"_s));
    // Three rows to a date: a page may end between rows of one date.
    const auto datum = [](int i) {
        return QDateTime(QDate(2025, 1, 1), QTime(8, 0)).addSecs(3600LL * (i / 3)).toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s);
    };
    if (tab == u"Angebote") {
        for (int i = 0; i < anzahl; ++i)
            r.speichereAngebot(Angebot{.nummer = u"AN-2025-%1"_s.arg(i + 1, 3, 10, QChar(u'0')), .datum = datum(i),
                                       .bauvorhaben = u"Haus %1"_s.arg(i)},
                               {{u"Putz"_s, double(i + 1), u"m²"_s, 10.05}});
        return;
    }
    for (int i = 0; i < anzahl; ++i)
        rechnung(ba, 100 + i, datum(i), u"2026-02-01T10:00:00.000"_s);
    if (tab == u"Termine") {
        for (int i = 0; i < 14; ++i)
            r.speichereTermin(Termin{.titel = u"Termin %1"_s.arg(i), .datum = u"2026-03-%1"_s.arg(i + 1, 2, 10, QChar(u'0')),
                                     .erledigt = i >= 2});
    }
}

// What the whole list, read at once, says row by row to a screen reader.
QStringList ganzeListe(const QString &tab)
{
    QList<Kartenzeile> zeilen;
    if (tab == u"Angebote") {
        for (const AngebotInfo &a : AngeboteTab::laden())
            zeilen << AngeboteTab::angebotKarte(a);
    } else if (tab == u"Rechnungen") {
        for (const BerichtInfo &b : Repo::i().forderungen())
            zeilen << RechnungenTab::forderungKarte(b, Plattform::jetzt());
    } else {
        zeilen = TermineTab::zeilen({Repo::i().wiedervorlagen(), Repo::i().termine()}, Plattform::jetzt().date());
    }
    QStringList texte;
    for (const Kartenzeile &z : zeilen)
        texte << z.vorlesen();
    return texte;
}

QStringList gegeben(const ZeilenListe *liste)
{
    QStringList texte;
    for (int i = 0; i < liste->modell()->rowCount(); ++i)
        texte << liste->modell()->zeile(i).vorlesen();
    return texte;
}

ZeilenListe *zeigeTab(Fenster &f, const QString &tab)
{
    if (tab == u"Angebote")
        return f.zeige(new AngeboteTab)->liste();
    if (tab == u"Rechnungen")
        return f.zeige(new RechnungenTab)->liste();
    return f.zeige(new TermineTab)->liste();
}

} // namespace

// The office lists read from the store a page at a time: the view, the keyboard and a screen reader get
// rows as they reach the end of those given, until every row of the whole list is there in its order, and
// the last is operable like the first.
class TestSeitenlisten : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }

    void bisZumEnde_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("taste");
        for (const QString &tab : {u"Angebote"_s, u"Rechnungen"_s, u"Termine"_s})
            for (const bool taste : {true, false})
                QTest::addRow("%s, %s", qPrintable(tab), taste ? "End key" : "scrolled") << tab << taste;
    }

    void bisZumEnde()
    {
        QFETCH(QString, tab);
        QFETCH(bool, taste);
        Fenster f;
        fuelle(tab);
        const QStringList alle = ganzeListe(tab);
        QVERIFY(alle.size() >= anzahl);
        ZeilenListe *liste = zeigeTab(f, tab);
        QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(liste);
        QVERIFY(zugang);

        // The first page, as the whole list begins.
        const QStringList erste = gegeben(liste);
        QVERIFY(erste.size() < alle.size());
        QCOMPARE(erste, alle.mid(0, erste.size()));
        QCOMPARE(zugang->childCount(), erste.size());

        if (taste) {
            liste->setFocus();
            QTest::keyClick(liste, Qt::Key_End);
        } else {
            QScrollBar *leiste = liste->verticalScrollBar();
            for (int n = 0; n < 50 && liste->modell()->rowCount() < alle.size(); ++n) {
                leiste->setValue(leiste->maximum());
                QCoreApplication::processEvents();
            }
        }
        QCOMPARE(gegeben(liste), alle);
        QCOMPARE(zugang->childCount(), alle.size());
        QVERIFY(!liste->modell()->canFetchMore({}));

        // The last card is in the tree and does what it says.
        int letzte = liste->modell()->rowCount() - 1;
        while (liste->modell()->zeile(letzte).art != Kartenzeile::Art::Karte)
            --letzte;
        QAccessibleInterface *zeile = zugang->child(letzte);
        QVERIFY(zeile);
        QCOMPARE(zeile->text(QAccessible::Name), alle[letzte]);
        const qint64 id = liste->modell()->zeile(letzte).id;
        if (tab == u"Angebote") {
            QVERIFY(Zugangsbaum::tue(zeile, u"Öffnen"_s));
            AngebotDetailScreen *seite = nullptr;
            QTRY_VERIFY((seite = qobject_cast<AngebotDetailScreen *>(f.nav->oben())));
            QCOMPARE(seite->angebotId(), id);
            return;
        }
        const bool rechnung = tab == u"Rechnungen";
        QVERIFY(Zugangsbaum::tue(zeile, rechnung ? u"Bezahlt"_s : u"Erledigt"_s));
        // The load after the change brings back every row read so far: a paid invoice stays in its place, an
        // appointment no longer done moves up among the open ones.
        QTRY_VERIFY(gegeben(liste) != alle);
        QCOMPARE(gegeben(liste), ganzeListe(tab));
        const int jetzt = int(std::find_if(liste->modell()->zeilen().cbegin(), liste->modell()->zeilen().cend(),
                                           [id](const Kartenzeile &z) { return z.id == id; })
                              - liste->modell()->zeilen().cbegin());
        QCOMPARE(jetzt < letzte, !rechnung);
        QCOMPARE(jetzt == letzte, rechnung);
    }
};

KORVI_TEST(TestSeitenlisten)

#include "tst_seitenlisten.moc"
