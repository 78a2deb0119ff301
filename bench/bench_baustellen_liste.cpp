// The tab "Baustellen" on a store of many years (at 1×: 2,000 sites, 500 customers): opening the tab, typing
// a search letter, the reload after a write and after a booking on the first site, each until the list is
// painted; also opening the page of the site with the most parts. Prints the fastest, the median and the
// slowest of the runs, in milliseconds; then the list's reads beside the engine's own time for the same
// statements. At each size the command line names as a factor of the large store (1 by default).

#include "BaustelleDetailScreen.h"
#include "BaustellenModell.h"
#include "BaustellenScreen.h"
#include "GrosserBestand.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "RohSql.h"
#include "SuchFeld.h"
#include "TestUmgebung.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTextStream>
#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int laeufe = 15;

struct Messung
{
    QString name;
    QList<double> zeiten;
    QString notiz;
};

double ms(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

// Until the loader has applied a result newer than `generation` and the window is painted.
void bisGemalt(Navigation &nav, RepoBuilderBasis *builder, int generation)
{
    while (!builder->geladen() || builder->generation() <= generation || !builder->property("fertig").toBool())
        QCoreApplication::processEvents();
    builder->setProperty("fertig", false);
    nav.grab();
}

// Gone for good, so that no earlier screen reloads with the next write.
void schliesse(Navigation &nav, QWidget *screen)
{
    nav.schliesse(screen);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void drucke(QTextStream &aus, Messung &m)
{
    std::sort(m.zeiten.begin(), m.zeiten.end());
    aus << u"  "_s << m.name.leftJustified(40) << u"min %1 ms"_s.arg(m.zeiten.first(), 7, 'f', 2)
        << u"   median %1 ms"_s.arg(m.zeiten[m.zeiten.size() / 2], 7, 'f', 2)
        << u"   max %1 ms"_s.arg(m.zeiten.last(), 7, 'f', 2) << (m.notiz.isEmpty() ? QString() : u"   "_s + m.notiz)
        << Qt::endl;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream aus(stdout);
    richteOberflaecheEin();
    for (const int faktor : GrosserBestand::faktoren(app.arguments())) {
        TestUmgebung u;
        u.oeffneRepo();

        QElapsedTimer uhr;
        uhr.start();
        const GrosserBestand::Groesse g = GrosserBestand::mal(faktor);
        GrosserBestand::fuelle(u.dokumente() + u"/korvi.db"_s, g);
        Repo &repo = Repo::i();
        const QList<BaustelleInfo> aktive = repo.baustellenListe(true);
        const qint64 teil = *repo.teileMitBestand().first().teil.id;
        aus << u"At %7×: %1 sites (%2 active), %3 customers, %4 bookings, %5 hour entries; filled in %6 s"_s
                   .arg(g.baustellen)
                   .arg(aktive.size())
                   .arg(g.kunden)
                   .arg(g.buchungen)
                   .arg(g.stunden)
                   .arg(uhr.elapsed() / 1000.0, 0, 'f', 1)
                   .arg(faktor)
            << Qt::endl;

        for (const QSize groesse : {QSize(412, 860), QSize(1280, 860)}) {
            Navigation nav;
            nav.resize(groesse);
            // The bottom page of a stack stays; the screens measured lie above it.
            nav.push(new QWidget);
            nav.show();
            QList<Messung> messungen = {{u"opening the tab"_s, {}, {}},
                                        {u"search letter \"a\""_s, {}, {}},
                                        {u"second search letter \"r\""_s, {}, {}},
                                        {u"clearing the search"_s, {}, {}},
                                        {u"write (site renamed)"_s, {}, {}},
                                        {u"reload after the write"_s, {}, {}},
                                        {u"reload after a booking on the first"_s, {}, {}}};
            for (int lauf = 0; lauf < laeufe; ++lauf) {
                QElapsedTimer t;
                t.start();
                auto *screen = new BaustellenScreen;
                auto *builder = screen->builder();
                QObject::connect(builder, &RepoBuilderBasis::angewendet, builder, [builder] { builder->setProperty("fertig", true); });
                nav.push(screen);
                bisGemalt(nav, builder, 0);
                messungen[0].zeiten << ms(t);
                messungen[0].notiz = u"rows %1"_s.arg(screen->modell()->rowCount());

                QLineEdit *suche = screen->suche();
                t.restart();
                QTest::keyClick(suche, Qt::Key_A);
                nav.grab();
                messungen[1].zeiten << ms(t);
                messungen[1].notiz = u"rows %1"_s.arg(screen->modell()->rowCount());
                t.restart();
                QTest::keyClick(suche, Qt::Key_R);
                nav.grab();
                messungen[2].zeiten << ms(t);
                messungen[2].notiz = u"rows %1"_s.arg(screen->modell()->rowCount());
                t.restart();
                suche->clear();
                nav.grab();
                messungen[3].zeiten << ms(t);

                Baustelle b = aktive[lauf % 50].baustelle;
                b.name += u" *"_s;
                const int generation = builder->generation();
                t.restart();
                repo.speichereBaustelle(b);
                messungen[4].zeiten << ms(t);
                t.restart();
                bisGemalt(nav, builder, generation);
                messungen[5].zeiten << ms(t);

                const int nachBuchung = builder->generation();
                repo.buche(*aktive.first().baustelle.id, teil, 1);
                t.restart();
                bisGemalt(nav, builder, nachBuchung);
                messungen[6].zeiten << ms(t);
                schliesse(nav, screen);
            }
            aus << u"window %1 x %2:"_s.arg(groesse.width()).arg(groesse.height()) << Qt::endl;
            for (Messung &m : messungen)
                drucke(aus, m);
        }

        // The site page of the active site with the most parts on it.
        qint64 baustelle = 0;
        qsizetype meiste = -1;
        for (const BaustelleInfo &b : aktive.mid(0, 200)) {
            const qsizetype n = repo.teileAufBaustelle(*b.baustelle.id).size();
            if (n > meiste) {
                meiste = n;
                baustelle = *b.baustelle.id;
            }
        }
        Navigation nav;
        nav.resize(412, 860);
        nav.push(new QWidget);
        nav.show();
        Messung seite{u"opening the site page"_s, {}, u"%1 parts on it"_s.arg(meiste)};
        Messung neu{u"its reload after a write"_s, {}, {}};
        Messung daten{u"its seven loads alone"_s, {}, {}};
        for (int lauf = 0; lauf < laeufe; ++lauf) {
            QElapsedTimer t;
            t.start();
            auto *screen = new BaustelleDetailScreen(baustelle);
            auto *builder = screen->builder();
            QObject::connect(builder, &RepoBuilderBasis::angewendet, builder, [builder] { builder->setProperty("fertig", true); });
            nav.push(screen);
            bisGemalt(nav, builder, 0);
            seite.zeiten << ms(t);
            Baustelle b = builder->daten()->info->baustelle;
            b.notizen = u"Lauf %1"_s.arg(lauf);
            const int generation = builder->generation();
            repo.speichereBaustelle(b);
            t.restart();
            bisGemalt(nav, builder, generation);
            neu.zeiten << ms(t);
            t.restart();
            BaustelleDetailDaten::laden(baustelle);
            daten.zeiten << ms(t);
            schliesse(nav, screen);
        }
        aus << u"site page, window 412 x 860:"_s << Qt::endl;
        drucke(aus, seite);
        drucke(aus, neu);
        drucke(aus, daten);

        // The list's reads: the sites alone, the figures of the first rows a view gets, and the whole list
        // with every site's figures that the list read before.
        QList<qint64> ersteIds;
        for (const BaustelleInfo &b : aktive.mid(0, BaustellenModell::ersteZeilen))
            ersteIds << *b.baustelle.id;
        const RohSql roh(u.dokumente() + u"/korvi.db"_s);
        aus << u"store beside raw SQL:"_s << Qt::endl;
        vergleiche(aus, roh,
                   {{u"baustellenOhneZahlen(true)"_s, [&] { return repo.baustellenOhneZahlen(true).size(); }},
                    {u"baustellenMitZahlen(first %1)"_s.arg(ersteIds.size()),
                     [&] { return repo.baustellenMitZahlen(ersteIds).size(); }},
                    {u"baustellenListe(true)"_s, [&] { return repo.baustellenListe(true).size(); }}},
                   laeufe);
    }
    return 0;
}
