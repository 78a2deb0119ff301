/*
 * Builds the shared layout blocks of the PDFs from paragraphs, rows, columns, boxes, tables and
 * rules, in fixed greys and the accent colours held in m_akzent. The methods keep no state beyond
 * that accent; each returns blocks that the caller stacks into pages. dokumentKopf joins
 * _briefkopf and _dokumentTitel side by side and puts _kopfLinie under them. _fusszeile takes the
 * page number and the page count, so it is built once per page. bewertungsLink prepares the link
 * target that the footer's rating text carries.
 */
#include "Baukasten.h"

#include "Firma.h"
#include "Formate.h"
#include "layout/Absatz.h"
#include "layout/Bild.h"
#include "layout/Gliederzeile.h"
#include "layout/Kasten.h"
#include "layout/Reihe.h"
#include "layout/Spalte.h"
#include "layout/Tabelle.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

const QColor Baukasten::grau = QColor(0x66, 0x66, 0x66);
const QColor Baukasten::hellgrau = QColor(0xDD, 0xDD, 0xDD);

namespace {
const QColor weiss(0xFF, 0xFF, 0xFF);
const QColor linkBlau(0x11, 0x55, 0xCC);

// Sets only size, weight and colour; every other Schrift field keeps its default, so callers set
// sperrung or unterstrichen on the result afterwards.
Schrift schrift(qreal groesse, QColor farbe = QColor(0, 0, 0), bool fett = false)
{
    return Schrift{.groesse = groesse, .fett = fett, .farbe = farbe};
}
} // namespace

// Static and independent of the accent, so the capture-less lambdas below can call it.
BlockPtr Baukasten::text(const QString &text, qreal groesse, QColor farbe, bool fett, Qt::Alignment ausrichtung)
{
    return Absatz::text(text, schrift(groesse, farbe, fett), ausrichtung);
}

BlockPtr Baukasten::_briefkopf(const Firma &firma, const std::optional<QImage> &logo) const
{
    // Firm name large in the accent colour, then the owner if any, then the contact lines small
    // and grey.
    QList<BlockPtr> spalte{text(firma.firma_name, 20, m_akzent.akzent, true)};
    if (!firma.firma_inhaber.isEmpty())
        spalte << text(firma.firma_inhaber, 10);
    spalte << Abstand::von(4);
    QStringList zeilen = firma.adresseZeilen();
    if (!firma.firma_telefon.isEmpty())
        zeilen << u"Tel. "_s + firma.firma_telefon;
    // Email, register and website are added even when empty; the loop below drops every empty
    // line, whatever its source.
    zeilen << firma.firma_email;
    if (!firma.firma_steuernummer.isEmpty())
        zeilen << u"St.-Nr. "_s + firma.firma_steuernummer;
    if (!firma.firma_ustid.isEmpty())
        zeilen << u"USt-IdNr. "_s + firma.firma_ustid;
    zeilen << firma.firma_register << firma.firma_website;
    for (const QString &z : std::as_const(zeilen))
        if (!z.isEmpty())
            spalte << text(z, 9, grau);

    QList<Reihe::Zelle> zellen;
    // A missing or null logo gets no cell at all, so the text column then starts at the left edge
    // instead of after the 52 wide logo and the 14 wide gap.
    if (logo && !logo->isNull()) {
        zellen << Reihe::fest(std::make_shared<Bild>(*logo, 52, 52, 8), 52);
        zellen << Reihe::fest(Abstand::von(0), 14);
    }
    zellen << Reihe::rest(Spalte::aus(spalte));
    return Reihe::aus(zellen);
}

BlockPtr Baukasten::_dokumentTitel(const QString &titel, const QStringList &zeilen) const
{
    QList<BlockPtr> spalte{text(titel, 16, QColor(0, 0, 0), true, Qt::AlignRight), Abstand::von(4)};
    for (const QString &z : zeilen)
        spalte << text(z, 9, grau, false, Qt::AlignRight);
    return Spalte::aus(spalte);
}

BlockPtr Baukasten::_kopfLinie() const
{
    return Spalte::aus({Abstand::von(12), balken(2.5, m_akzent.akzent, 2)});
}

QList<BlockPtr> Baukasten::dokumentKopf(const Firma &firma, const std::optional<QImage> &logo, const QString &titel,
                                        const QStringList &metaZeilen) const
{
    // The letterhead takes the width left over once the right-aligned title block has its natural
    // width.
    const BlockPtr kopf = Reihe::aus({Reihe::rest(_briefkopf(firma, logo)),
                                      Reihe::natuerlich(_dokumentTitel(titel, metaZeilen), 0.5)},
                                     16);
    return {kopf, _kopfLinie()};
}

BlockPtr Baukasten::_empfaengerUndBaustelle(const std::optional<Empfaenger> &kunde, const QString &baustelle,
                                            const QString &adresse) const
{
    QStringList links;
    // Without a customer the column shows a dash, so it never consists of its label alone.
    if (!kunde)
        links << u"—"_s;
    else
        links << kunde->name << kunde->anschriftZeilen;
    return _zweiSpalten(u"Auftraggeber"_s, links, u"Baustelle / Bauvorhaben"_s, {baustelle, adresse});
}

BlockPtr Baukasten::_zweiSpalten(const QString &linksLabel, const QStringList &links, const QString &rechtsLabel,
                                 const QStringList &rechts) const
{
    // Label small and grey, a little space, then only the non-empty lines at size 10.
    const auto spalte = [](const QString &label, const QStringList &zeilen) {
        QList<BlockPtr> b{text(label, 8, grau), Abstand::von(2)};
        for (const QString &z : zeilen)
            if (!z.isEmpty())
                b << text(z, 10);
        return Spalte::aus(b);
    };
    return Reihe::aus({Reihe::rest(spalte(linksLabel, links)), Reihe::rest(spalte(rechtsLabel, rechts))}, 20);
}

namespace {
// A section heading keeps with the table it heads.
class Ueberschrift : public Spalte
{
public:
    using Spalte::Spalte;
    bool haeltZumNaechsten() const override { return true; }
};
} // namespace

BlockPtr Baukasten::_abschnitt(const QString &text) const
{
    // Accent-coloured, bold, letter-spaced and upper-cased, with 14 above and 5 below;
    // Ueberschrift keeps this group with the table that follows.
    Schrift s = schrift(9, m_akzent.akzent, true);
    s.sperrung = 1;
    return std::make_shared<Ueberschrift>(
        QList<BlockPtr>{Abstand::von(14), Absatz::text(text.toUpper(), s), Abstand::von(5)});
}

const QHash<int, Qt::Alignment> &Baukasten::_posAusrichtung()
{
    // Keyed by column index: columns 1, 3 and 4 go right, column 2 goes left. Column 0 and any
    // index not listed are left to Tabelle's own default. The table is built once and returned by
    // reference.
    static const QHash<int, Qt::Alignment> a{{1, Qt::AlignRight | Qt::AlignVCenter},
                                             {2, Qt::AlignLeft | Qt::AlignVCenter},
                                             {3, Qt::AlignRight | Qt::AlignVCenter},
                                             {4, Qt::AlignRight | Qt::AlignVCenter}};
    return a;
}

BlockPtr Baukasten::_tabelle(const QStringList &kopf, const QList<QStringList> &zeilen,
                             const QHash<int, Qt::Alignment> &ausrichtung,
                             std::shared_ptr<Tabelle::Gruppe> gruppe) const
{
    // Bold 8.5 header on the light accent fill, 9 point cells, thin light-grey rules.
    Tabelle::Stil stil{.kopf = schrift(8.5, QColor(0, 0, 0), true),
                       .zelle = schrift(9),
                       .kopfFuellung = m_akzent.hell,
                       .kopfRadius = 2,
                       .linie = QColor(0xDD, 0xDD, 0xDD),
                       .linienStaerke = 0.4,
                       .innen = QMarginsF(5, 3.5, 5, 3.5)};
    return std::make_shared<Tabelle>(kopf, zeilen, ausrichtung, stil, std::move(gruppe));
}

BlockPtr Baukasten::_summenBox(const QList<Summenzeile> &zeilen) const
{
    QList<BlockPtr> spalte;
    // Each row is a box of its own. A highlighted row gets the accent fill, radius 3 and larger
    // bold white text; the others keep black text at 9.5 on no fill.
    for (const Summenzeile &z : zeilen) {
        const bool h = z.hervorgehoben;
        const BlockPtr label = text(z.label, h ? 10.5 : 9.5, h ? weiss : QColor(0, 0, 0), h);
        const BlockPtr wert = text(z.wert, h ? 11 : 9.5, h ? weiss : QColor(0, 0, 0), h, Qt::AlignRight);
        // The label takes the remaining width and the value its natural width, so values line up
        // at the right edge.
        const BlockPtr reihe = Reihe::aus({Reihe::rest(label, 1, true), Reihe::natuerlich(wert, 0.6, true)}, 8);
        KastenStil stil{.innen = QMarginsF(10, 4, 10, 4)};
        if (h) {
            stil.fuellung = m_akzent.akzent;
            stil.radius = 3;
        }
        spalte << Kasten::aus(reihe, stil);
    }
    return Kasten::aus(Spalte::aus(spalte), KastenStil{}, 260, true, true);
}

BlockPtr Baukasten::_summenzeile(const QString &label, const QString &wert, bool fett) const
{
    // A lone totals line: the empty rest cell pushes the label to the right, a 24 wide gap
    // follows, then the value right-aligned in a fixed 90 wide cell. fett raises both from 9.5 to
    // 11.
    const qreal g = fett ? 11 : 9.5;
    return Spalte::aus({Abstand::von(2.5),
                        Reihe::aus({Reihe::rest(Abstand::von(0)),
                                    Reihe::natuerlich(text(label, g, QColor(0, 0, 0), fett), 0.6),
                                    Reihe::fest(Abstand::von(0), 24),
                                    Reihe::fest(text(wert, g, QColor(0, 0, 0), fett, Qt::AlignRight), 90)})});
}

BlockPtr Baukasten::_zahlungsBox(const Firma &firma, const QString &faellig, const QString &zweck) const
{
    // Labels sit in a fixed 110 wide cell so that all the values start in one column.
    const auto zeile = [](const QString &label, const QString &wert, bool fett = false) {
        return Spalte::aus({Abstand::von(1.5), Reihe::aus({Reihe::fest(text(label, 9, grau), 110),
                                                           Reihe::rest(text(wert, 9.5, QColor(0, 0, 0), fett))})});
    };
    Schrift titel = schrift(8, m_akzent.akzent, true);
    titel.sperrung = 1;
    QList<BlockPtr> spalte{Absatz::text(u"ZAHLUNG"_s, titel), Abstand::von(3),
                           zeile(u"Zahlbar bis"_s, Dokument::_datumSchoen(faellig) + u" ohne Abzug"_s, true)};
    // Bank details appear only when an IBAN is set. The bank line joins the bank name and "BIC …"
    // with " · ", and is left out when both are empty.
    if (!firma.firma_iban.isEmpty()) {
        spalte << zeile(u"IBAN"_s, firma.firma_iban, true);
        QStringList bank;
        if (!firma.firma_bank.isEmpty())
            bank << firma.firma_bank;
        if (!firma.firma_bic.isEmpty())
            bank << u"BIC "_s + firma.firma_bic;
        if (!bank.isEmpty())
            spalte << zeile(u"Bank"_s, bank.join(u" · "_s));
    }
    spalte << zeile(u"Verwendungszweck"_s, zweck);
    return Kasten::aus(Spalte::aus(spalte),
                       KastenStil{.innen = QMarginsF(10, 10, 10, 10),
                                  .fuellung = m_akzent.hauch,
                                  .rand = m_akzent.rand,
                                  .randBreite = 1,
                                  .radius = 5},
                       std::nullopt, false, true);
}

QString Baukasten::bewertungsLink(const QString &maps)
{
    const QString roh = maps.trimmed();
    const QString mitSchema = roh.startsWith(u"http"_s) ? roh : u"https://"_s + roh;
    const QUrl url(mitSchema, QUrl::TolerantMode);
    // An invalid URL, any other scheme, or no host gives an empty string.
    if (!url.isValid() || (url.scheme() != u"http"_s && url.scheme() != u"https"_s) || url.host().isEmpty())
        return {};
    // The PDF writer copies the address into a literal string as it is, where "(", ")" and "\" would
    // end or escape it.
    QString kodiert = QString::fromLatin1(url.toEncoded());
    kodiert.replace(u"("_s, u"%28"_s).replace(u")"_s, u"%29"_s).replace(u"\\"_s, u"%5C"_s);
    return kodiert;
}

BlockPtr Baukasten::_fusszeile(const Firma &firma, int seite, int seiten) const
{
    // Empty parts are left out with their separators; a line breaks only between parts.
    QStringList links;
    // Name, one-line address and phone are joined with " · " in 7.5 grey; the parts that are empty
    // are never added, so no separator doubles.
    for (const QString &teil : {firma.firma_name, firma.adresseEinzeilig()})
        if (!teil.isEmpty())
            links << teil;
    if (!firma.firma_telefon.isEmpty())
        links << u"Tel. "_s + firma.firma_telefon;
    QList<Reihe::Zelle> zellen{Reihe::rest(Gliederzeile::aus(links, u" · "_s, schrift(7.5, grau)), 1, true),
                               Reihe::fest(Abstand::von(0), 8)};
    // The rating link, underlined in link blue, is present only when a maps address is set; it is
    // followed by a 12 wide gap.
    if (!firma.firma_maps.isEmpty()) {
        Schrift s = schrift(7.5, linkBlau);
        s.unterstrichen = true;
        const BlockPtr bewertung =
            Absatz::aus({Lauf{u"Bewerten Sie uns gerne :) - (Google Maps)"_s, s, bewertungsLink(firma.firma_maps)}});
        zellen << Reihe::natuerlich(bewertung, 0.4, true) << Reihe::fest(Abstand::von(0), 12);
    }
    // For example seite 2 and seiten 5 give "Seite 2/5", right-aligned at the far end of the row.
    zellen << Reihe::natuerlich(
        text(u"Seite %1/%2"_s.arg(seite).arg(seiten), 7.5, grau, false, Qt::AlignRight), 0.2, true);
    // A thin grey rule goes above the footer row.
    return Spalte::aus({std::make_shared<Linie>(14, 0.5, QColor(0xCC, 0xCC, 0xCC)), Reihe::aus(zellen)});
}

BlockPtr Baukasten::zusammen(QList<BlockPtr> bloecke)
{
    return Kasten::aus(Spalte::aus(std::move(bloecke)), KastenStil{}, std::nullopt, false, true);
}
