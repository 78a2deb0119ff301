/*
 * Lays out the acceptance protocol as a PDF. abnahmeauftrag reads firm, site, client, look and
 * signature path into Abnahmedaten, and its job hands that copy to schreibeAbnahmeprotokoll. The
 * layout is a list of Baukasten blocks: head, recipient and site, the accepted work, the result
 * with or without a defect box, and a closing group kept on one page. That group holds the legal
 * note and a Unterschriftsreihe of two fields built by unterschriftsFeld.
 */
#include "Abnahmeprotokoll.h"

#include "Baukasten.h"
#include "Dokumentbild.h"
#include "Fehler.h"
#include "Formate.h"
#include "Laendernamen.h"
#include "Plattform.h"
#include "Repo.h"
#include "layout/Bild.h"
#include "layout/Kasten.h"
#include "layout/Spalte.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;
using namespace Dokument;

namespace {

const QColor dunkelgrau(0x61, 0x61, 0x61);
// Width of each signature field; the row gives both fields this width whatever width it is
// offered.
constexpr qreal feldBreite = 220;

// Two signature fields at the left and right edge. Both have the same area above their line, so set
// from the same top their lines are on one height, however many lines a long name below wraps to.
class Unterschriftsreihe : public Block
{
public:
    Unterschriftsreihe(BlockPtr links, BlockPtr rechts) : m_links(std::move(links)), m_rechts(std::move(rechts)) {}

    // The taller of the two fields sets the row's height; the offered width is ignored.
    qreal hoehe(const Satz &satz, qreal) const override
    {
        return std::max(m_links->hoehe(satz, feldBreite), m_rechts->hoehe(satz, feldBreite));
    }

    void zeichne(const Satz &satz, QPainter &p, QPointF oben, qreal breite) const override
    {
        m_links->zeichne(satz, p, oben, feldBreite);
        // The right field is right-aligned. With a width of 500 it starts 280 to the right of the
        // left field, leaving 60 between them.
        m_rechts->zeichne(satz, p, QPointF(oben.x() + breite - feldBreite, oben.y()), feldBreite);
    }

private:
    BlockPtr m_links;
    BlockPtr m_rechts;
};

BlockPtr unterschriftsFeld(const std::optional<QImage> &bild, const QString &name, const QString &rolle,
                           const QString &datum)
{
    QList<BlockPtr> spalte;
    if (bild) {
        // At the area's top left, as large as 220 × 55 allows.
        const QSizeF s = QSizeF(bild->size()).scaled(feldBreite, 55, Qt::KeepAspectRatio);
        // The spacing fills the image up to 60, so the line is always 60 below the top. Example: a
        // 400 × 200 image scales to 110 × 55 and gets 5 of spacing; with no image, the full 60 is
        // spacing.
        spalte << std::make_shared<Bild>(*bild, s.width(), s.height(), 0) << Abstand::von(60 - s.height());
    } else {
        spalte << Abstand::von(60);
    }
    spalte << std::make_shared<Linie>(0.8, 0.8, dunkelgrau) << Abstand::von(3) << Baukasten::text(name, 9)
           << Baukasten::text(rolle + u" · "_s + datum, 8, Baukasten::grau);
    return Spalte::aus(spalte);
}

// Text of only whitespace counts as empty, so blank fields get the default service text or the
// defect-free result.
bool leer(const QString &text) { return text.trimmed().isEmpty(); }

// What the protocol needs from the store, read before it is laid out.
struct Abnahmedaten
{
    Abnahme abnahme;
    Firma firma;
    Baustelle baustelle;
    std::optional<Kunde> kunde;
    Dokumentbild look;
    std::optional<QString> unterschriftPfad;
};

PdfDokument schreibeAbnahmeprotokoll(const Abnahmedaten &d)
{
    const Abnahme &a = d.abnahme;
    const Firma &firma = d.firma;
    const Baustelle &b = d.baustelle;
    const std::optional<Kunde> &kunde = d.kunde;
    const Dokumentbild &look = d.look;

    std::optional<QImage> unterschrift;
    // With no path, or with a file that is not there, the client's field has no picture. A file
    // that exists but cannot be read as an image stops the document.
    if (const auto &pfad = d.unterschriftPfad; pfad && QFile::exists(*pfad)) {
        QImage bild(*pfad);
        if (bild.isNull())
            throw Fehler(u"Das Bild der Unterschrift kann nicht gelesen werden: "_s + a.unterschrift_datei);
        unterschrift = bild;
    }

    const Baukasten k(look.akzent);
    const QString am = _datumSchoen(a.datum);
    QList<BlockPtr> inhalt = k.dokumentKopf(firma, look.logo, u"ABNAHMEPROTOKOLL"_s, {u"Abnahme am: "_s + am});
    inhalt << Abstand::von(16)
           << k._empfaengerUndBaustelle(kunde ? std::optional(Empfaenger{kunde->name, anschrift(*kunde)})
                                              : std::nullopt,
                                        b.name, b.adresse)
           << k._abschnitt(u"Abgenommene Leistung"_s)
           << Baukasten::text(leer(a.leistung) ? u"Sämtliche beauftragten Arbeiten am oben genannten Bauvorhaben."_s
                                               : a.leistung,
                              10)
           << k._abschnitt(u"Ergebnis der Abnahme"_s);
    // Any non-blank defect text selects acceptance with reservations and the defect box; otherwise
    // the defect-free sentence is used.
    const bool mitMaengeln = !leer(a.maengel);
    if (mitMaengeln) {
        inhalt << Baukasten::text(u"Die Leistung wurde besichtigt und mit den nachfolgend aufgeführten Mängeln "
                                  u"abgenommen. Die Rechte wegen dieser Mängel bleiben vorbehalten (§ 640 Abs. 3 BGB)."_s,
                                  10);
        QList<BlockPtr> box{Baukasten::text(u"Festgestellte Mängel:"_s, 9.5, QColor(0, 0, 0), true), Abstand::von(3),
                            Baukasten::text(a.maengel, 10)};
        // The deadline line appears only when there are defects and a date is stored.
        if (!a.nachbesserung_bis.isEmpty())
            box << Abstand::von(5)
                << Baukasten::text(u"Nachbesserung bis: "_s + _datumSchoen(a.nachbesserung_bis), 9.5, QColor(0, 0, 0),
                                   true);
        // The box splits across pages with its text, so no list of defects is too long.
        inhalt << Abstand::von(6)
               << Kasten::aus(Spalte::aus(box), KastenStil{.innen = QMarginsF(8, 8, 8, 8),
                                                           .rand = Baukasten::hellgrau,
                                                           .randBreite = 1,
                                                           .radius = 4});
    } else {
        inhalt << Baukasten::text(u"Die Leistung wurde besichtigt und ohne Mängel abgenommen."_s, 10);
    }
    const BlockPtr folgen =
        Baukasten::text(u"Mit der Abnahme geht die Gefahr auf den Auftraggeber über, die Gewährleistungsfrist "
                        u"beginnt und die Vergütung wird fällig (§§ 640, 641 BGB)."_s,
                        8, Baukasten::grau);

    // The contractor's field names the owner, falling back to the firm's name. The client's field
    // names the signer, else the client, else the word Auftraggeber.
    const QString auftragnehmer = firma.firma_inhaber.isEmpty() ? firma.firma_name : firma.firma_inhaber;
    const QString auftraggeber = !a.unterzeichner.isEmpty() ? a.unterzeichner
                                 : kunde                    ? kunde->name
                                                            : u"Auftraggeber"_s;
    // The signatures stay together on one page, below the text they sign and never without it.
    inhalt << Abstand::von(10)
           << Baukasten::zusammen({folgen, Abstand::von(34),
                                   std::make_shared<Unterschriftsreihe>(
                                       unterschriftsFeld(std::nullopt, auftragnehmer, u"Auftragnehmer"_s, am),
                                       unterschriftsFeld(unterschrift, auftraggeber, u"Auftraggeber"_s, am))});

    PdfDatei pdf(PdfInfo{u"Abnahmeprotokoll "_s + b.name, firma.firma_name, Plattform::jetzt()}, look.schriften);
    pdf.setze(inhalt, [k, firma](int seite, int seiten) { return k._fusszeile(firma, seite, seiten); });
    const QString datei =
        u"Abnahmeprotokoll_"_s + _dateiname(b.name) + u'_' + ohnePfadtrenner(a.datum) + u".pdf"_s;
    return _speichereTemp(pdf, datei, firma.firma_name + u" — Abnahmeprotokoll "_s + b.name);
}

} // namespace

// All store reads happen here, before the job runs. An unknown site throws at once, and a site
// without a client leaves kunde empty.
Dokumentauftrag abnahmeauftrag(const Abnahme &a)
{
    Repo &repo = Repo::i();
    Abnahmedaten d{.abnahme = a, .firma = repo.firma()};
    const auto info = repo.baustelleInfo(a.baustelle_id);
    if (!info)
        throw Fehler(u"Baustelle nicht gefunden."_s);
    d.baustelle = info->baustelle;
    if (d.baustelle.kunde_id)
        d.kunde = repo.kunde(*d.baustelle.kunde_id);
    d.look = ladeDokumentbild();
    // The path is kept as bildVollpfad returns it; whether a file is there is checked only when
    // the protocol is written.
    d.unterschriftPfad = repo.bildVollpfad(a.unterschrift_datei);
    // d is captured by value, so the job writes from this snapshot; the progress argument is not
    // used.
    return {.schreibe = [d](const Dokumentauftrag::Fortschritt &) { return schreibeAbnahmeprotokoll(d); }};
}

// Builds the job and runs it immediately through sofort.
PdfDokument erstelleAbnahmeprotokoll(const Abnahme &a) { return abnahmeauftrag(a).sofort(); }
