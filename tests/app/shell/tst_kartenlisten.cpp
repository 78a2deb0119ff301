#include "BaustellenScreen.h"
#include "BueroScreen.h"
#include "HauptRahmen.h"
#include "HauptScreen.h"
#include "KartenListe.h"
#include "MitarbeiterScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "OberflaechenTest.h"
#include "Repo.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "ZeilenListe.h"

#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Counts what a list's geometry does: resizes, shows and hides of the view, its viewport and its
// scroll bar, and every change of the scroll range.
class Unruhe : public QObject
{
public:
    explicit Unruhe(QAbstractScrollArea *liste)
    {
        for (QObject *o : {static_cast<QObject *>(liste), static_cast<QObject *>(liste->viewport()),
                           static_cast<QObject *>(liste->verticalScrollBar())})
            o->installEventFilter(this);
        connect(liste->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { ++m_zaehler; });
    }

    // Runs the event loop until nothing of the above happened for a while; false when that never comes.
    bool wirdRuhig()
    {
        QElapsedTimer gesamt, still;
        gesamt.start();
        still.start();
        int zuletzt = m_zaehler;
        while (gesamt.elapsed() < 3000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QTest::qSleep(1);
            if (m_zaehler != zuletzt) {
                zuletzt = m_zaehler;
                still.restart();
            } else if (still.elapsed() >= 25) {
                return true;
            }
        }
        return false;
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::LayoutRequest:
            ++m_zaehler;
            break;
        default:
            break;
        }
        return false;
    }

private:
    int m_zaehler = 0;
};

enum class Liste { Termine, Angebote, Rechnungen, Ausgaben, Baustellen, Kunden, Mitarbeiter };

// Writes the n-th row of the list's kind (from 1); at a phone's width the office cards wrap their second
// line, the site cards their address.
void schreibeZeile(Liste art, int n, std::optional<qint64> baustelle, std::optional<qint64> kunde)
{
    Repo &r = Repo::i();
    const QString nr = QString::number(n);
    switch (art) {
    case Liste::Termine:
        r.speichereTermin(Termin{.titel = u"Termin "_s + nr, .datum = u"2026-03-20"_s, .zeit = u"08:00"_s,
                                 .baustelle_id = baustelle, .notiz = u"Kran ist bestellt, Zufahrt über den Schulhof"_s});
        break;
    case Liste::Angebote:
        r.speichereAngebot(Angebot{.nummer = u"AN-2026-%1"_s.arg(n, 3, 10, QChar(u'0')),
                                   .datum = u"2026-03-09T10:00:00.000"_s, .kunde_id = kunde,
                                   .bauvorhaben = u"Angebot "_s + nr},
                           {});
        break;
    case Liste::Rechnungen:
        r.speichereRechnung(Bericht{.baustelle_id = *baustelle, .typ = u"rechnung"_s,
                                    .datum = u"2026-03-01T10:00:00.000"_s, .betrag = 100.0 * n,
                                    .status = u"offen"_s, .faellig = u"2026-03-15T10:00:00.000"_s});
        break;
    case Liste::Ausgaben:
        r.speichereAusgabe(Ausgabe{.datum = u"2026-03-05"_s, .betrag = 10.0 * n, .beschreibung = u"Ausgabe "_s + nr,
                                   .kategorie = u"Material"_s, .baustelle_id = baustelle});
        break;
    case Liste::Baustellen:
        r.speichereBaustelle(Baustelle{.name = u"Baustelle "_s + nr,
                                       .adresse = u"Lehener Straße 88, 79106 Freiburg im Breisgau, Hinterhaus"_s,
                                       .kunde_id = kunde});
        break;
    case Liste::Kunden:
        r.speichereKunde(Kunde{.name = u"Kunde "_s + nr});
        break;
    case Liste::Mitarbeiter:
        r.speichereMitarbeiter(Mitarbeiter{.name = u"Mitarbeiter "_s + nr, .stundenlohn = 20});
        break;
    }
}

// The cards a list shows (headings and notes of the office lists not counted).
int karten(const QListView *liste)
{
    if (const auto *z = qobject_cast<const ZeilenListe *>(liste)) {
        const QList<Kartenzeile> &zeilen = z->modell()->zeilen();
        return int(std::count_if(zeilen.cbegin(), zeilen.cend(),
                                 [](const Kartenzeile &k) { return k.art == Kartenzeile::Art::Karte; }));
    }
    return liste->model()->rowCount();
}

} // namespace

class TestKartenlisten : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }

    // Every list of cards, filled row by row at a phone's and a desktop's width: after each new row the
    // event loop must come to rest, and a list that scrolls keeps room below its last card.
    void wirdRuhigBeiJederZeilenzahl_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("breite");
        const QList<std::pair<Liste, QString>> listen = {
            {Liste::Termine, u"Termine"_s},       {Liste::Angebote, u"Angebote"_s},
            {Liste::Rechnungen, u"Rechnungen"_s}, {Liste::Ausgaben, u"Ausgaben"_s},
            {Liste::Baustellen, u"Baustellen"_s}, {Liste::Kunden, u"Kunden"_s},
            {Liste::Mitarbeiter, u"Mitarbeiter"_s}};
        for (const auto &[art, name] : listen)
            for (const int breite : {412, 1280})
                QTest::addRow("%s %d", qPrintable(name), breite) << int(art) << breite;
    }

    void wirdRuhigBeiJederZeilenzahl()
    {
        QFETCH(int, art);
        QFETCH(int, breite);
        const auto liste = Liste(art);
        TestUmgebung u;
        u.oeffneRepo();
        TestUmgebung::schreibeDatei(u.dokumente() + u"/korvi_agb_ok"_s, {});
        TestUmgebung::schreibeDatei(u.dokumente() + u"/korvi_einrichtung_ok"_s, {});
        // The customer and the site the rows name, where they are not rows of the list themselves.
        const bool buero = liste <= Liste::Ausgaben;
        const std::optional<qint64> kunde =
            liste == Liste::Kunden
                ? std::nullopt
                : std::optional(Repo::i().speichereKunde(Kunde{.name = u"Stadt Freiburg, Hochbauamt Schulbau"_s}));
        const qint64 baustelle =
            buero ? Repo::i().speichereBaustelle(Baustelle{.name = u"Schulsanierung Weststadt – Fassade Nord"_s,
                                                           .kunde_id = kunde})
                  : 0;

        Navigation fenster;
        auto *haupt = new HauptScreen;
        fenster.push(haupt);
        fenster.resize(breite, 800);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));

        QWidget *seite = nullptr;
        switch (liste) {
        case Liste::Termine:
        case Liste::Angebote:
        case Liste::Rechnungen:
        case Liste::Ausgaben: {
            haupt->rahmen()->setzeTab(2);
            auto *buero = qobject_cast<BueroScreen *>(haupt->rahmen()->tabScreen(2));
            buero->zeigeTab(art);
            seite = buero->stapel()->currentWidget();
            break;
        }
        case Liste::Baustellen:
            haupt->rahmen()->setzeTab(1);
            seite = haupt->rahmen()->tabScreen(1);
            break;
        case Liste::Kunden:
            haupt->rahmen()->setzeTab(3);
            seite = haupt->rahmen()->tabScreen(3);
            break;
        case Liste::Mitarbeiter:
            seite = new MitarbeiterScreen;
            fenster.push(seite);
            break;
        }
        QTRY_VERIFY(OberflaechenTest::geladen(seite));
        auto *ansicht = seite->findChild<QListView *>();
        QVERIFY(ansicht);
        Unruhe unruhe(ansicht);

        for (int n = 0; n <= 20; ++n) {
            if (n > 0)
                schreibeZeile(liste, n, buero ? std::optional(baustelle) : std::nullopt, kunde);
            // The reload after the write, without the pauses of QTRY_COMPARE: 294 steps add up.
            QElapsedTimer uhr;
            uhr.start();
            while (karten(ansicht) != n && uhr.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QCOMPARE(karten(ansicht), n);
            QVERIFY2(unruhe.wirdRuhig(), qPrintable(u"%1 Zeilen: die Liste kommt nicht zur Ruhe"_s.arg(n)));
            QCOMPARE(ansicht->isVisible(), n > 0);
            if (n == 0)
                continue;

            // Scrolled to the end, the last card stands clear of the room below it.
            const auto *karte = qobject_cast<const KartenListe *>(ansicht);
            if (!karte)
                continue;
            QScrollBar *leiste = ansicht->verticalScrollBar();
            leiste->setValue(leiste->maximum());
            const QModelIndex letzte = ansicht->model()->index(ansicht->model()->rowCount() - 1, 0);
            const int frei = ansicht->viewport()->height() - (ansicht->visualRect(letzte).bottom() + 1);
            QVERIFY2(frei >= karte->untenFrei(), qPrintable(u"%1 Zeilen: %2 px unter der letzten Karte"_s.arg(n).arg(frei)));
            // Without a need to scroll there is no scroll bar.
            QCOMPARE(leiste->isVisible(), leiste->maximum() > 0);
            leiste->setValue(0);
        }
    }
};

KORVI_TEST(TestKartenlisten)
#include "tst_kartenlisten.moc"
