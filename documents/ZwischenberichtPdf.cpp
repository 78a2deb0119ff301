/*
 * Lays out the interim report as blocks and sets them into a PDF, with a footer made for each
 * page. berichtInhalt builds them top to bottom: header, recipient and site, time entries, labour
 * and material tables sharing one column group, the cost sum, equipment, sketches, and photo tiles
 * two to a row. A section with no data is left out. setzeZwischenbericht creates the PdfDatei from
 * the fonts, accent and logo of the document image.
 */
#include "ZwischenberichtPdf.h"

#include "Baukasten.h"
#include "Formate.h"
#include "Laendernamen.h"
#include "Geld.h"
#include "RechnungPdf.h"
#include "layout/Absatz.h"
#include "layout/Bild.h"
#include "layout/Kasten.h"
#include "layout/Reihe.h"
#include "layout/Spalte.h"

using namespace Qt::Literals::StringLiterals;
using namespace Dokument;

namespace {

// Two tiles and the gap make a row of 245 + 10 + 245 = 500 points.
constexpr qreal fotoBreite = 245;
constexpr qreal kachelHoehe = 180;
constexpr qreal luecke = 10;

const Qt::Alignment rechts = Qt::AlignRight | Qt::AlignVCenter;

// The image is shrunk by twice this width, so a 245 × 180 tile holds a 244 × 179 picture.
constexpr qreal rand = 0.5;

// The picture sits inside the border; drawn over it, a white sketch or a photo would hide the line.
BlockPtr umrandet(const QImage &bild, qreal breite, qreal hoehe, bool fuellen, const QByteArray &jpeg = {})
{
    return Kasten::aus(std::make_shared<Bild>(bild, breite - 2 * rand, hoehe - 2 * rand, 0, fuellen, jpeg),
                       KastenStil{.innen = {rand, rand, rand, rand}, .rand = Baukasten::hellgrau, .randBreite = rand});
}

// Hours and minutes as the hours per employee below print them (8:35), so that the entries add up to
// those.
QString stunden(double h) { return Geld::stundenText(StundenSumme{.summe = h}.minuten()); }

QList<QStringList> zeitZeilen(const QList<StundenEintrag> &eintraege)
{
    QList<QStringList> z;
    z.reserve(eintraege.size());
    for (const StundenEintrag &e : eintraege) {
        // The span is printed only when both start and end are set. Otherwise von–bis prints a
        // dash, and so does the pause, which also needs at least one minute.
        const bool spanne = e.start_min && e.ende_min;
        z << QStringList{_datumSchoen(e.datum), e.m_name, spanne ? e.zeitspanne() : u"—"_s,
                         spanne && e.pause_min >= 1 ? QString::number(e.pause_min) + u" min"_s : u"—"_s,
                         stunden(e.stunden)};
    }
    return z;
}

BlockPtr fotoKachel(const Zwischenberichtsdaten::Foto &f)
{
    // The date first: a long note cut to two lines must not take the date with it.
    const QString unter = f.notiz.isEmpty() ? f.datum : f.datum + u" · "_s + f.notiz;
    return Spalte::aus({umrandet(f.bild, fotoBreite, kachelHoehe, true, f.jpeg), Abstand::von(2),
                        Absatz::gekuerzt(unter, Schrift{.groesse = 8, .farbe = Baukasten::grau}, 2)});
}

QList<BlockPtr> berichtInhalt(const Zwischenberichtsdaten &d, const Baukasten &b, const std::optional<QImage> &logo)
{
    const Baustelle &ba = d.baustelle;
    QStringList meta{u"Datum: "_s + _datumHeute()};
    if (d.letzter)
        meta << u"Letzter Bericht: "_s + _datumSchoen(d.letzter->datum);
    QList<BlockPtr> i = b.dokumentKopf(d.firma, logo, u"ZWISCHENBERICHT"_s, meta);
    // Without a customer, no recipient is passed.
    i << Abstand::von(16)
      << b._empfaengerUndBaustelle(d.kunde ? std::optional(Empfaenger{d.kunde->name, anschrift(*d.kunde)})
                                           : std::nullopt,
                                   ba.name, ba.adresse);
    if (!ba.notizen.isEmpty())
        i << Abstand::von(8) << Baukasten::text(u"Notizen: "_s + ba.notizen, 9, Baukasten::grau);
    i << Abstand::von(8);

    if (!d.eintraege.isEmpty())
        i << b._abschnitt(u"Arbeitszeiten (Einzelnachweis)"_s)
          << b._tabelle({u"Datum"_s, u"Mitarbeiter"_s, u"von–bis"_s, u"Pause"_s, u"Stunden"_s}, zeitZeilen(d.eintraege),
                        {{3, rechts}, {4, rechts}})
          << Abstand::von(6);
    // Labour and material line up in the same columns.
    const auto spalten = Tabelle::neueGruppe();
    if (!d.arbeit.isEmpty())
        i << b._abschnitt(u"Arbeitsstunden je Mitarbeiter"_s)
          << b._tabelle(positionsKopf(), positionsZeilen(d.arbeit), Baukasten::_posAusrichtung(), spalten);
    if (!d.material.isEmpty())
        i << b._abschnitt(u"Materialverbrauch (gesamt)"_s)
          << b._tabelle(positionsKopf(), positionsZeilen(d.material), Baukasten::_posAusrichtung(), spalten);

    const qint64 m = d.materialCent();
    const qint64 l = d.arbeitCent();
    QList<BlockPtr> kosten{b._summenzeile(u"Materialkosten"_s, _euroCent(m)),
                           b._summenzeile(u"Lohnkosten"_s, _euroCent(l)),
                           b._summenzeile(u"Kosten gesamt (netto)"_s, _euroCent(m + l), true)};
    // letzter is always set here, because seitLetztemCent has a value only with it. A rise gets an
    // explicit "+", while a fall keeps the minus sign of the amount.
    if (const auto delta = d.seitLetztemCent())
        kosten << b._summenzeile(u"davon seit letztem Bericht ("_s + _datumSchoen(d.letzter->datum) + u")"_s,
                                 *delta >= 0 ? u"+"_s + _euroCent(*delta) : _euroCent(*delta));
    // The cost rows are read as one sum: a page break never comes between them.
    i << Abstand::von(10) << Baukasten::zusammen(kosten);

    if (!d.geraete.isEmpty()) {
        QList<QStringList> zeilen;
        for (const BaustellenTeil &t : d.geraete)
            zeilen << QStringList{t.teil.kuerzel, t.teil.name, QString::number(t.menge)};
        i << b._abschnitt(u"Gerüst & Geräte aktuell auf der Baustelle"_s)
          << b._tabelle({u"Kürzel"_s, u"Bezeichnung"_s, u"Menge"_s}, zeilen, {{2, rechts}});
    }

    for (const Zwischenberichtsdaten::Skizzenbild &s : d.skizzen)
        i << b._abschnitt(u"Aufmaß / Skizze — "_s + s.name)
          << umrandet(s.bild, PdfDatei::textBreite(), 260, false);

    if (!d.fotos.isEmpty()) {
        i << b._abschnitt(u"Fotodokumentation"_s);
        // Photos go in pairs; with 5 photos, the last row holds photo 4 alone.
        for (qsizetype k = 0; k < d.fotos.size(); k += 2) {
            QList<Reihe::Zelle> zellen{Reihe::fest(fotoKachel(d.fotos[k]), fotoBreite)};
            if (k + 1 < d.fotos.size())
                zellen << Reihe::fest(Abstand::von(0), luecke) << Reihe::fest(fotoKachel(d.fotos[k + 1]), fotoBreite);
            // A row of tiles stays whole; the heading goes over with the first one.
            if (k > 0)
                i << Abstand::von(luecke);
            i << Baukasten::zusammen({Reihe::aus(zellen)});
        }
    }
    return i;
}

} // namespace

std::unique_ptr<PdfDatei> setzeZwischenbericht(const Zwischenberichtsdaten &d, const Dokumentbild &bild)
{
    auto pdf = std::make_unique<PdfDatei>(PdfInfo{u"Zwischenbericht "_s + d.baustelle.name, d.firma.firma_name, d.jetzt},
                                          bild.schriften);
    const Baukasten b(bild.akzent);
    // Captured by value along with b, so the footer callback holds its own copies whenever setze
    // calls it.
    const Firma firma = d.firma;
    pdf->setze(berichtInhalt(d, b, bild.logo),
               [b, firma](int seite, int seiten) { return b._fusszeile(firma, seite, seiten); });
    return pdf;
}
