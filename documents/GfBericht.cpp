/*
 * Builds the internal business overview as a PDF. ladeGfBerichtDaten reads the figures,
 * receivables, re-order list and current moment from the store. gfBerichtsauftrag wraps them with
 * the document look into a job whose writer lays out the pages and saves the file to the temporary
 * folder. erstelleGfBericht runs that job at once. The layout is a header, two sections of
 * key-figure tiles in wrapping rows, and two tables that appear only when they have rows.
 */
#include "GfBericht.h"

#include "Baukasten.h"
#include "Formate.h"
#include "Plattform.h"
#include "Repo.h"
#include "layout/Kasten.h"
#include "layout/Reihe.h"
#include "layout/Spalte.h"

using namespace Qt::Literals::StringLiterals;
using namespace Dokument;

namespace {

// Every tile has this fixed width in points; kachelReihen reckons how many fit in a row from it.
constexpr qreal kachelBreite = 168;
constexpr qreal kachelLuecke = 8;

// Fill and border that replace the accent colours on a tile flagged as a warning.
const QColor warnFuellung(0xFD, 0xE8, 0xE8);
const QColor warnRand(0xE5, 0xB5, 0xB5);

// A tile: the label small and grey above the value in bold 13 pt. With warnen set it takes the
// reddish warning colours instead of the accent's.
BlockPtr kennzahl(const Baukasten &b, const QString &label, const QString &wert, bool warnen = false)
{
    const BlockPtr inhalt = Spalte::aus({Baukasten::text(label, 8, Baukasten::grau), Abstand::von(2),
                                         Baukasten::text(wert, 13, QColor(0, 0, 0), true)});
    return Kasten::aus(inhalt,
                       KastenStil{.innen = QMarginsF(9, 9, 9, 9),
                                  .fuellung = warnen ? warnFuellung : b.akzent().hauch,
                                  .rand = warnen ? warnRand : b.akzent().rand,
                                  .randBreite = 1,
                                  .radius = 5},
                       kachelBreite, false, true);
}

// Tiles in rows that wrap at the text width, 8 pt apart in both directions.
QList<BlockPtr> kachelReihen(const QList<BlockPtr> &kacheln)
{
    // n tiles need n-1 gaps, so the gap is added to the text width once. With 515.2756 pt of text:
    // (515.2756 + 8) / 176 ≈ 2.97, giving 2 tiles per row. At least 1 even when no tile fits.
    const int proReihe = std::max(1, int((PdfDatei::textBreite() + kachelLuecke) / (kachelBreite + kachelLuecke)));
    QList<BlockPtr> reihen;
    for (qsizetype i = 0; i < kacheln.size(); i += proReihe) {
        QList<Reihe::Zelle> zellen;
        for (qsizetype k = i; k < std::min(kacheln.size(), i + proReihe); ++k)
            zellen << Reihe::fest(kacheln[k], kachelBreite);
        zellen << Reihe::rest(Abstand::von(0));
        // The vertical gap goes only between rows, never above the first one.
        if (!reihen.isEmpty())
            reihen << Abstand::von(kachelLuecke);
        reihen << Reihe::aus(zellen, kachelLuecke);
    }
    return reihen;
}

QString ganz(int n) { return QString::number(n); }

QList<BlockPtr> uebersichtInhalt(const GfBerichtDaten &d, const Baukasten &b, const std::optional<QImage> &logo)
{
    const GfStatistik &z = d.zahlen;
    // The title is split over two lines; the date shown is the moment the data was read, not the
    // moment of printing.
    QList<BlockPtr> inhalt = b.dokumentKopf(d.firma, logo, u"GESCHÄFTS-\nÜBERSICHT"_s,
                                            {u"Stand: "_s + d.stand.date().toString(u"dd.MM.yyyy"_s), u"Interner Bericht"_s});
    inhalt << Abstand::von(16);

    inhalt << b._abschnitt(u"Umsatz & Forderungen"_s);
    // The yearly label uses the year of that same moment. The receivables tiles turn to warning
    // colours only when their amount is above 0.
    inhalt << kachelReihen({
        kennzahl(b, u"Umsatz "_s + QString::number(d.stand.date().year()) + u" (bezahlt)"_s, _euro(z.umsatzJahr)),
        kennzahl(b, u"Umsatz gesamt (bezahlt)"_s, _euro(z.umsatzGesamt)),
        kennzahl(b, u"Offene Forderungen"_s, _euro(z.offeneForderungen), z.offeneForderungen > 0),
        kennzahl(b, u"davon überfällig"_s, _euro(z.ueberfaellig), z.ueberfaellig > 0),
    });

    inhalt << b._abschnitt(u"Betrieb"_s);
    inhalt << kachelReihen({
        kennzahl(b, u"Lagerwert (EK)"_s, _euro(z.lagerwert)),
        kennzahl(b, u"Stunden diesen Monat"_s, _zahl(z.stundenMonat)),
        kennzahl(b, u"Lohnkosten Monat"_s, _euro(z.lohnkostenMonat)),
        kennzahl(b, u"Ausgaben Monat"_s, _euro(z.ausgabenMonat)),
        kennzahl(b, u"Ausgaben Jahr"_s, _euro(z.ausgabenJahr)),
        kennzahl(b, u"Aktive Baustellen"_s, ganz(z.aktiveBaustellen)),
        kennzahl(b, u"Offene Angebote"_s, ganz(z.offeneAngebote)),
        kennzahl(b, u"Kunden"_s, ganz(z.kundenAnzahl)),
    });

    const Qt::Alignment rechts = Qt::AlignRight | Qt::AlignVCenter;
    // Each table, together with its section heading, is left out entirely when it would have no
    // rows.
    if (!d.forderungen.isEmpty()) {
        QList<QStringList> zeilen;
        zeilen.reserve(d.forderungen.size());
        for (const BerichtInfo &f : d.forderungen)
            zeilen << QStringList{f.bericht.nummer, f.k_name.value_or(u"—"_s), f.ba_name,
                                  f.bericht.faellig.isEmpty() ? u"—"_s : _datumSchoen(f.bericht.faellig),
                                  _euro(f.bericht.betrag)};
        // The index counts from 0: column 4 is the amount, set right-aligned.
        inhalt << b._abschnitt(u"Wer schuldet mir was"_s)
               << b._tabelle({u"Nummer"_s, u"Kunde"_s, u"Baustelle"_s, u"Fällig"_s, u"Betrag"_s}, zeilen,
                             {{4, rechts}});
    }
    if (!d.nachbestellen.isEmpty()) {
        QList<QStringList> zeilen;
        zeilen.reserve(d.nachbestellen.size());
        for (const TeilMitBestand &t : d.nachbestellen)
            zeilen << QStringList{t.teil.kuerzel, t.teil.name, ganz(t.verfuegbar()), ganz(t.teil.mindestbestand)};
        // Columns 2 and 3 hold counts and are right-aligned.
        inhalt << b._abschnitt(u"Nachbestellen (unter Mindestbestand)"_s)
               << b._tabelle({u"Kürzel"_s, u"Bezeichnung"_s, u"Verfügbar"_s, u"Mindestbestand"_s}, zeilen,
                             {{2, rechts}, {3, rechts}});
    }
    return inhalt;
}

} // namespace

GfBerichtDaten ladeGfBerichtDaten()
{
    Repo &repo = Repo::i();
    GfBerichtDaten d;
    d.firma = repo.firma();
    d.zahlen = repo.gfStatistik();
    d.forderungen = repo.forderungen(true);
    d.nachbestellen = repo.nachbestellen();
    // The report's date is taken here, when the figures are read, so the document and its file
    // name agree with the data.
    d.stand = Plattform::jetzt();
    return d;
}

std::unique_ptr<PdfDatei> setzeGfBericht(const GfBerichtDaten &d, const Dokumentbild &bild,
                                         const PdfDatei::Fortschritt &fortschritt)
{
    // The document info uses the data's moment as its creation time.
    auto pdf = std::make_unique<PdfDatei>(PdfInfo{u"Geschäftsübersicht"_s, d.firma.firma_name, d.stand},
                                          bild.schriften);
    pdf->beiFortschritt(fortschritt);
    const Baukasten b(bild.akzent);
    const Firma firma = d.firma;
    // The footer is called later, while the pages are drawn. It therefore holds its own copies of
    // the kit and the firm rather than references into d.
    pdf->setze(uebersichtInhalt(d, b, bild.logo),
               [b, firma](int seite, int seiten) { return b._fusszeile(firma, seite, seiten); });
    return pdf;
}

Dokumentauftrag gfBerichtsauftrag(GfBerichtDaten daten)
{
    Dokumentauftrag auftrag;
    // The job owns the data, moved in, and the look, loaded now. Its writer only lays out and
    // saves.
    auftrag.schreibe = [d = std::move(daten), bild = ladeDokumentbild()](const Dokumentauftrag::Fortschritt &f) {
        const auto pdf = setzeGfBericht(d, bild, f);
        // The date part of the ISO text, yyyy-MM-dd, names the file and the subject.
        const QString tag = d.stand.toString(Qt::ISODate).left(10);
        return _speichereTemp(*pdf, u"Geschaeftsuebersicht_"_s + tag + u".pdf"_s,
                              d.firma.firma_name + u" — Geschäftsübersicht "_s + tag);
    };
    return auftrag;
}

// Reads fresh data and runs the job straight away.
PdfDokument erstelleGfBericht() { return gfBerichtsauftrag(ladeGfBerichtDaten()).sofort(); }
