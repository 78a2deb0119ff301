#pragma once

// Invoices the document tests share: a firm and a customer with complete data and the lines that
// make the cases of the invoice writers.

#include "LinuxWerkzeug.h"
#include "PdfDokument.h"
#include "Rechnungsdaten.h"

#include <QDateTime>
#include <QRectF>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

// Rows of data-driven tests carry whole invoices.
Q_DECLARE_METATYPE(Rechnungsdaten)

namespace Faelle {

inline Firma firma()
{
    Firma f;
    f.firma_name = u"Malerbetrieb Korvi GmbH"_s;
    f.firma_inhaber = u"Jana Korvi"_s;
    f.firma_strasse = u"Hauptstraße 12"_s;
    f.firma_plz = u"10115"_s;
    f.firma_ort = u"Berlin"_s;
    f.firma_telefon = u"+49 30 1234567"_s;
    f.firma_email = u"info@korvi-maler.de"_s;
    f.firma_website = u"www.korvi-maler.de"_s;
    f.firma_bank = u"Berliner Sparkasse"_s;
    f.firma_iban = u"DE89 3704 0044 0532 0130 00"_s;
    f.firma_bic = u"BELADEBEXXX"_s;
    f.ust_satz = 19;
    f.zahlungsziel_tage = 14;
    f.firma_steuernummer = u"30/123/45678"_s;
    f.firma_ustid = u"DE123456789"_s;
    f.firma_register = u"HRB 12345 B"_s;
    return f;
}

inline RechnungsKunde kunde()
{
    RechnungsKunde k;
    k.name = u"Schmidt Wohnbau GmbH"_s;
    k.anschriftZeilen = {u"Gartenweg 5"_s, u"14467 Potsdam"_s};
    k.strasse = u"Gartenweg 5"_s;
    k.plz = u"14467"_s;
    k.ort = u"Potsdam"_s;
    k.email = u"rechnung@schmidt-wohnbau.de"_s;
    k.kundennummer = u"K-1007"_s;
    return k;
}

inline ERechnungPosten stunden(const QString &name, double h, double satz)
{
    return {.bezeichnung = u"Arbeitslohn "_s + name, .menge = h, .einheit = u"h"_s, .einzelpreis = satz};
}

inline ERechnungPosten material(const QString &kuerzel, const QString &name, double m, const QString &einheit,
                                double preis)
{
    return {.bezeichnung = kuerzel + u' ' + name,
            .menge = m,
            .einheit = einheit,
            .einzelpreis = preis,
            .anzeige = kuerzel + u" · "_s + name};
}

// A final invoice dated 10 March 2026 for the site "Neubau Schmidt", due in 14 days.
inline Rechnungsdaten rechnung(QList<ERechnungPosten> arbeit, QList<ERechnungPosten> material_, double satz = 19,
                               const QList<double> &abschlaege = {})
{
    Rechnungsdaten r;
    r.nummer = u"RE-2026-001"_s;
    r.datum = QDateTime(QDate(2026, 3, 10), QTime(9, 30));
    r.faellig = r.datum.addDays(14);
    r.leistungsbeginn = u"2026-02-02T08:00:00.000"_s;
    r.periodeVon = QDate(2026, 2, 2);
    r.periodeBis = r.datum.date();
    r.firma = firma();
    r.firma.ust_satz = satz;
    r.kunde = kunde();
    r.baustelle = u"Neubau Schmidt"_s;
    r.baustellenAdresse = u"Lindenallee 3, 14469 Potsdam"_s;
    r.arbeit = std::move(arbeit);
    r.material = std::move(material_);
    r.satz = satz;
    // Progress invoices made at the invoice's own rate.
    QList<Rechnungsdaten::Abschlag> gestellt;
    for (const double b : abschlaege)
        gestellt << Rechnungsdaten::Abschlag{b, satz};
    r.rechneSchluss(gestellt);
    return r;
}

// Net 1,000.00 €: 16 h at 40 € and 40 boards at 9 €.
inline Rechnungsdaten tausend(double satz = 19, const QList<double> &abschlaege = {})
{
    return rechnung({stunden(u"Max Maurer"_s, 16, 40)},
                    {material(u"GK-12"_s, u"Gipskartonplatte 12,5 mm"_s, 40, u"Stk."_s, 9)}, satz, abschlaege);
}

inline Rechnungsdaten abschlag(double brutto, double satz = 19)
{
    Rechnungsdaten r = rechnung({}, {}, satz);
    r.rechneAbschlag(brutto);
    return r;
}

// Runs a tool of poppler or libxml2; fails the test when it cannot be run.
inline QString werkzeug(const QString &programm, const QStringList &argumente, int *code = nullptr)
{
    const LinuxWerkzeug::Ergebnis e = LinuxWerkzeug::lauf(programm, argumente);
    if (code)
        *code = e.code;
    return QString::fromUtf8(e.ausgabe + e.fehler);
}

// The PDF's text in reading order line by line, all white space runs as one blank; optionally only
// what lies in a rectangle of one page (in points from the top left).
inline QString pdfText(const QString &datei, const QRect &bereich = {}, int seite = 1)
{
    QStringList a{u"-layout"_s};
    if (!bereich.isNull())
        a << u"-f"_s << QString::number(seite) << u"-l"_s << QString::number(seite) << u"-x"_s
          << QString::number(bereich.x()) << u"-y"_s << QString::number(bereich.y()) << u"-W"_s
          << QString::number(bereich.width()) << u"-H"_s << QString::number(bereich.height());
    return werkzeug(u"pdftotext"_s, a << datei << u"-"_s).simplified();
}

// The document's text as a reader copies it.
inline QString lesbar(const PdfDokument &d) { return pdfText(d.datei); }

// Every word of the PDF with its page (from 1) and its box in points from the top left of the page.
struct Wort
{
    int seite = 0;
    QString text;
    QRectF box;
};

inline QList<Wort> pdfWoerter(const QString &datei)
{
    QXmlStreamReader r(LinuxWerkzeug::lauf(u"pdftotext"_s, {u"-bbox"_s, datei, u"-"_s}).ausgabe);
    QList<Wort> woerter;
    int seite = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (r.name() == u"page"_s) {
            ++seite;
        } else if (r.name() == u"word"_s) {
            const QXmlStreamAttributes a = r.attributes();
            const QPointF oben(a.value(u"xMin"_s).toDouble(), a.value(u"yMin"_s).toDouble());
            const QPointF unten(a.value(u"xMax"_s).toDouble(), a.value(u"yMax"_s).toDouble());
            woerter << Wort{seite, r.readElementText(), QRectF(oben, unten)};
        }
    }
    return woerter;
}

// The first word of that text and the bottom of the nearest line above it on its page (-1: it is
// the first line there).
struct Zeilenlage
{
    Wort wort;
    qreal obenDavor = -1;
};

inline Zeilenlage lage(const QList<Wort> &woerter, const QString &text)
{
    Zeilenlage l;
    for (const Wort &w : woerter)
        if (w.text == text) {
            l.wort = w;
            break;
        }
    for (const Wort &w : woerter)
        if (w.seite == l.wort.seite && w.box.bottom() < l.wort.box.top() - 0.5)
            l.obenDavor = std::max(l.obenDavor, w.box.bottom());
    return l;
}

} // namespace Faelle
