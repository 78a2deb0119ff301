/*
 * Checks that cards in the office lists keep their state text, a follow-up's number and a grown
 * note fully drawn, at phone and desktop widths. Each case writes rows through the shared Repo
 * under a site with a long name and client, then shows the matching tab in a Fenster sized to the
 * width. It finds the row by its title and builds the card's rectangle with ZeilenDelegate::karte.
 * It then reads the texts that GezeichneteTexte recorded on the list's viewport whose centre falls
 * inside that rectangle. zeilenWachsenAmPlatz saves an appointment a second time with a note and
 * waits for the model and the row height to follow.
 */
#include "AngeboteTab.h"
#include "AusgabenTab.h"
#include "BueroTesthilfe.h"
#include "GezeichneteTexte.h"
#include "Oberflaeche.h"
#include "RechnungenTab.h"
#include "Spalte.h"
#include "TermineTab.h"
#include "TestLauf.h"

#include <QRegularExpression>
#include <QScrollBar>

using namespace BueroTest;

namespace {

// Both names are long, so at narrow widths they need more than one line ahead of a card's state.
const QString langeBaustelle = u"Schulsanierung Weststadt – Fassade Nord und Turnhalle"_s;
const QString langerKunde = u"Stadt Freiburg, Hochbauamt Abteilung Schulbau"_s;

// Writes the row the case is about; returns the title of its card.
QString schreibe(const QString &fall)
{
    Repo &r = Repo::i();
    // Every case first creates this site and its client, so each card carries both long names.
    const qint64 ba = baustelle(langeBaustelle, kunde(langerKunde));
    if (fall.startsWith(u"Rechnung")) {
        // The second date is the due date, and the overdue case expects it back as "seit
        // 24.02.2026".
        const Bericht b = rechnung(ba, 23800, u"2026-02-10T10:00:00.000"_s, u"2026-02-24T10:00:00.000"_s);
        // Only this case is marked paid; "Rechnung überfällig" stays open past its due date.
        if (fall == u"Rechnung bezahlt")
            r.setzeBezahlt(*b.id, true);
        return u"Rechnung "_s + b.nummer;
    }
    if (fall.startsWith(u"Angebot")) {
        // The second word of the case, e.g. "abgelehnt" from "Angebot abgelehnt", is passed as the
        // offer's state, and the client is the site's own.
        angebot(u"AN-2026-001"_s, u"Fassade Nord"_s, {}, r.baustelleInfo(ba)->baustelle.kunde_id, fall.section(u' ', 1));
        return u"Fassade Nord"_s;
    }
    // Any case not starting with Rechnung or Angebot lands here. The surname reappears in the
    // expected text, e.g. "Falkenberg — OFFEN".
    const qint64 jan = r.speichereMitarbeiter(Mitarbeiter{.name = u"Jan-Hendrik Falkenberg"_s});
    // A receipt file is set only for "Ausgabe Beleg" and the refunded flag only for "Ausgabe
    // erstattet", so "Ausgabe offen" has neither.
    r.speichereAusgabe(Ausgabe{.datum = u"2026-03-09"_s, .betrag = 86.4, .beschreibung = u"Silikon"_s,
                               .kategorie = u"Miete/Leihgerät"_s, .baustelle_id = ba,
                               .beleg_datei = fall == u"Ausgabe Beleg" ? std::optional(u"beleg_1.jpg"_s) : std::nullopt,
                               .mitarbeiter_id = jan, .erstattet = fall == u"Ausgabe erstattet"});
    return u"Silikon"_s;
}

// Shows a new tab of the given type through the window and hands back its row list.
template <typename Tab>
ZeilenListe *zeigeTab(Fenster &f)
{
    return f.zeige(new Tab)->liste();
}

} // namespace

class TestKartenzustand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }

    // At a phone's width the long names before a card's state take more lines rather than the state.
    void zustandBleibtSichtbar_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("zustand");
        QTest::addColumn<int>("breite");
        const QList<std::pair<QString, QString>> faelle = {
            {u"Rechnung überfällig"_s, u"überfällig seit 24.02.2026"_s},
            {u"Rechnung bezahlt"_s, u"bezahlt am 10.03.2026"_s},
            {u"Angebot offen"_s, u"· offen"_s},
            {u"Angebot angenommen"_s, u"· angenommen"_s},
            {u"Angebot abgelehnt"_s, u"· abgelehnt"_s},
            {u"Ausgabe offen"_s, u"Falkenberg — OFFEN"_s},
            {u"Ausgabe erstattet"_s, u"Falkenberg (erstattet)"_s},
            {u"Ausgabe Beleg"_s, u"📎 Beleg"_s},
        };
        // Each of the eight cases runs at 412 and at 1280, named like "Rechnung bezahlt 412",
        // which gives sixteen rows.
        for (const int breite : {412, 1280})
            for (const auto &[fall, zustand] : faelle)
                QTest::addRow("%s %d", qPrintable(fall), breite) << fall << zustand << breite;
    }

    void zustandBleibtSichtbar()
    {
        QFETCH(QString, fall);
        QFETCH(QString, zustand);
        QFETCH(int, breite);
        Fenster f;
        // The width is set before any row or tab exists, so the first layout already happens at
        // that width.
        f.nav->resize(breite, 860);
        const QString titel = schreibe(fall);
        ZeilenListe *liste = fall.startsWith(u"Rechnung") ? zeigeTab<RechnungenTab>(f)
                           : fall.startsWith(u"Angebot")  ? zeigeTab<AngeboteTab>(f)
                                                          : zeigeTab<AusgabenTab>(f);
        // A negative value means no row carries that title.
        const int z = zeile(liste, titel);
        QVERIFY(z >= 0);
        // Gives the view time to paint, so the recorded texts exist before they are read.
        QTest::qWait(50);
        const QRect karte = ZeilenDelegate::karte(
            SeitenSpalte::inZeile(liste, liste->visualRect(liste->modell()->index(z))), liste->modell()->zeile(z));
        QStringList gezeichnet;
        // Only texts lying inside the card and starting below the fixed offset from its top are
        // kept, which leaves out the title line.
        for (const GezeichneteTexte::Text &t : GezeichneteTexte::von(liste->viewport()))
            if (karte.contains(t.feld.center().toPoint()) && t.feld.top() > karte.top() + 14 + 22)
                gezeichnet << t.text;
        // The lines under the title, read as one.
        const QString unter = gezeichnet.join(u' ');
        QVERIFY2(unter.contains(zustand), qPrintable(unter));
        // An ellipsis would mean some text under the title was elided instead of wrapped.
        QVERIFY2(!unter.contains(u'…'), qPrintable(unter));
    }

    // A follow-up's title ends in the number it is about: at every width the number is drawn whole. Where
    // the title does not fit, it takes a second line, and the subtitle stands below it.
    void wiedervorlageZeigtNummer_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<int>("breite");
        const QList<std::pair<QString, QString>> faelle = {
            {u"fällig"_s, u"Zahlung fällig in 2 Tagen: RE-2026-001"_s},
            {u"überfällig"_s, u"Zahlung überfällig: RE-2026-001"_s},
            {u"Gutschrift"_s, u"Gutschrift auszahlen: RE-2026-001"_s},
            {u"Angebot"_s, u"Angebot nachfassen: AN-2026-001"_s},
        };
        // 360: the narrowest the window becomes.
        for (const int breite : {360, 412, 1280})
            for (const auto &[fall, titel] : faelle)
                QTest::addRow("%s %d", qPrintable(fall), breite) << fall << titel << breite;
    }

    void wiedervorlageZeigtNummer()
    {
        QFETCH(QString, fall);
        QFETCH(QString, titel);
        QFETCH(int, breite);
        Fenster f;
        f.nav->resize(breite, 860);
        const qint64 ba = baustelle(langeBaustelle, kunde(langerKunde));
        // Follow-up offers are saved directly with a date. The other cases write an invoice: a
        // credit of -40, or one due on 12.03 for "fällig", otherwise one overdue since 24.02.
        if (fall == u"Angebot")
            Repo::i().speichereAngebot(Angebot{.nummer = u"AN-2026-001"_s, .datum = u"2026-02-01T09:00:00.000"_s,
                                               .kunde_id = Repo::i().baustelleInfo(ba)->baustelle.kunde_id,
                                               .bauvorhaben = u"Fassade Nord"_s},
                                       {});
        else
            rechnung(ba, fall == u"Gutschrift" ? -40 : 1547.7, u"2026-02-10T10:00:00.000"_s,
                     fall == u"fällig" ? u"2026-03-12T10:00:00.000"_s : u"2026-02-24T10:00:00.000"_s);
        ZeilenListe *liste = f.zeige(new TermineTab)->liste();
        const int z = zeile(liste, titel);
        QVERIFY(z >= 0);
        QTest::qWait(50);
        const QRect karte = ZeilenDelegate::karte(
            SeitenSpalte::inZeile(liste, liste->visualRect(liste->modell()->index(z))), liste->modell()->zeile(z));
        QList<GezeichneteTexte::Text> texte;
        // Symbols are drawn from the symbol font: a single character each, of the private use area.
        const auto symbol = [](const QString &t) { return t.size() == 1 && t[0].category() == QChar::Other_PrivateUse; };
        // Skipping symbols keeps the title's last text and the subtitle as neighbouring entries.
        for (const GezeichneteTexte::Text &t : GezeichneteTexte::von(liste->viewport()))
            if (karte.contains(t.feld.center().toPoint()) && !symbol(t.text))
                texte << t;
        QStringList gezeichnet;
        for (const GezeichneteTexte::Text &t : std::as_const(texte))
            gezeichnet << t.text;
        const QString alles = gezeichnet.join(u" | "_s);
        // The title is drawn first, the number at its end, and the subtitle below it.
        const QString nummer = titel.section(u' ', -1);
        // The first drawn text that ends with the number; a title split over two lines matches
        // only on its second part.
        const qsizetype mitNummer = gezeichnet.indexOf(QRegularExpression(u".*"_s + nummer + u"$"_s));
        // A subtitle entry must follow the text that holds the number.
        QVERIFY2(mitNummer >= 0 && mitNummer + 1 < texte.size(), qPrintable(alles));
        // The number's right edge inside the card means it is not clipped.
        QVERIFY2(texte[mitNummer].feld.right() <= karte.right(), qPrintable(alles));
        // One pixel of overlap is allowed between the number's line and the subtitle below it.
        QVERIFY2(texte[mitNummer + 1].feld.top() >= texte[mitNummer].feld.bottom() - 1, qPrintable(alles));
        // The subtitle begins with the client's name, here its first ten characters.
        QVERIFY2(texte[mitNummer + 1].text.startsWith(langerKunde.left(10)), qPrintable(alles));
        // None of the words is cut.
        QCOMPARE(QStringList(gezeichnet.mid(0, mitNummer + 1)).join(u' '), titel);
    }

    // A card whose second line grows where it stands (the same appointment with a note now) takes the
    // lines it needs, and the list keeps its room below the last card.
    void zeilenWachsenAmPlatz()
    {
        Fenster f;
        f.nav->resize(412, 860);
        Termin t{.titel = u"Rückruf Bauleiter"_s, .datum = u"2026-03-12"_s};
        // Keeping the returned id makes the second save update this appointment rather than add
        // one.
        t.id = Repo::i().speichereTermin(t);
        auto *tab = f.zeige(new TermineTab);
        ZeilenListe *liste = tab->liste();
        const int z = zeile(liste, t.titel);
        const int vorher = liste->visualRect(liste->modell()->index(z)).height();
        // Before the note, the row is exactly as high as hoehe gives with 1 as its last argument.
        QCOMPARE(vorher, ZeilenDelegate::hoehe(liste->modell()->zeile(z), 1));

        t.notiz = u"Nummer steht im Protokoll vom Montag, Zufahrt über den Schulhof"_s;
        Repo::i().speichereTermin(t);
        // Waits until the model has taken the saved note into the row's subtitle.
        QTRY_COMPARE(liste->modell()->zeile(z).unter.contains(u"Protokoll"_s), true);
        // The row must grow to at least the height given with 3, while staying in its place.
        QTRY_VERIFY(liste->visualRect(liste->modell()->index(z)).height() >= ZeilenDelegate::hoehe(liste->modell()->zeile(z), 3));
        QStringList gezeichnet;
        const QRect karte = ZeilenDelegate::karte(
            SeitenSpalte::inZeile(liste, liste->visualRect(liste->modell()->index(z))), liste->modell()->zeile(z));
        for (const GezeichneteTexte::Text &text : GezeichneteTexte::von(liste->viewport()))
            if (karte.contains(text.feld.center().toPoint()))
                gezeichnet << text.text;
        QVERIFY2(gezeichnet.join(u' ').contains(u"Zufahrt über den Schulhof"_s), qPrintable(gezeichnet.join(u" | "_s)));
        QScrollBar *leiste = liste->verticalScrollBar();
        // At the bottom of the scroll range, the room under the row can be measured.
        leiste->setValue(leiste->maximum());
        // bottom() is inclusive, hence the +1: with a viewport 700 high and a bottom of 599, 100
        // pixels remain free.
        const int frei = liste->viewport()->height() - (liste->visualRect(liste->modell()->index(z)).bottom() + 1);
        QVERIFY2(frei >= liste->untenFrei(), qPrintable(QString::number(frei)));
    }
};

KORVI_TEST(TestKartenzustand)
#include "tst_kartenzustand.moc"
