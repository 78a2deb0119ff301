#pragma once

#include "Baukasten.h"
#include "Firma.h"
#include "Geld.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One invoice line: what the e-invoice states, and how the PDF prints it. Quantity and price are
// taken to four decimals, as both print them; the amount is computed from those.
struct ERechnungPosten
{
    QString bezeichnung;
    double menge = 0;
    QString einheit;
    double einzelpreis = 0; // net, for `basis` units
    // Labour is billed in minutes at an hourly rate: the price is for 60 of them.
    qint64 basis = 1;

    QString anzeige; // the printed description; empty: bezeichnung
    // The printed quantity and unit where they are not menge and einheit ("8:35" h for 515 minutes).
    QString anzeigeMenge;
    QString anzeigeEinheit;

    Geld::Dezimal mengeDezimal() const { return Geld::Dezimal::aus(menge); }
    Geld::Dezimal preisDezimal() const { return Geld::Dezimal::aus(einzelpreis); }
    // The line amount in cents; every total is summed from these.
    qint64 cent() const { return Geld::zeile(mengeDezimal(), preisDezimal(), basis); }
};

qint64 summeCent(const QList<ERechnungPosten> &posten);

// The customer as an invoice needs it.
struct RechnungsKunde
{
    QString name;
    QStringList anschriftZeilen; // as printed
    QString strasse;
    QString plz;
    QString ort;
    QString land; // as stored; the e-invoice writes "DE" for an empty one
    QString email;
    QString ustid;
    QString leitwegId;
    QString kundennummer;
    // No company: the invoice reminds a private person to keep it.
    bool privat = false;

    Empfaenger empfaenger() const { return {name, anschriftZeilen}; }
};

// Everything a final or progress invoice shows, with its totals in cents. The PDF and the e-invoice
// are both written from it, so they state the same figures.
struct Rechnungsdaten
{
    bool abschlag = false;
    QString nummer;
    QDateTime datum;
    QDateTime faellig;
    // The service period: the site's start as stored (printed as it parses) and the e-invoice's dates.
    QString leistungsbeginn;
    QDate periodeVon;
    QDate periodeBis;

    Firma firma;
    std::optional<RechnungsKunde> kunde;
    QString baustelle;
    QString baustellenAdresse;

    QList<ERechnungPosten> arbeit;
    QList<ERechnungPosten> material;
    double satz = 0; // VAT rate in percent; not above 0 means exempt

    qint64 netto = 0;
    qint64 ust = 0;
    qint64 brutto = 0;
    // What the site's progress invoices brought in: a final invoice deducts the payments received, never
    // a claim still open.
    qint64 abschlaege = 0;
    // The VAT contained in the progress invoices deducted, at the rate each charged; none when the rate
    // of one of them is not known.
    std::optional<qint64> abschlaegeUst;
    // The progress invoices still open: the final invoice takes their place, so they are no longer to be
    // paid on their own (their numbers, and their gross together).
    QStringList verrechnet;
    qint64 verrechnetCent = 0;
    qint64 zahlbar = 0;

    bool steuerfrei() const { return !(satz > 0); }
    Geld::Dezimal satzDezimal() const { return steuerfrei() ? Geld::Dezimal() : Geld::Dezimal::aus(satz); }
    QList<ERechnungPosten> posten() const { return arbeit + material; }
    qint64 arbeitCent() const;
    qint64 materialCent() const;

    // A progress invoice of the site: the gross it asked for, the VAT rate it charged when known, whether it
    // was paid, and its number.
    struct Abschlag
    {
        double brutto = 0;
        std::optional<double> satz;
        bool bezahlt = true;
        QString nummer;
    };

    // Totals of a final invoice from its lines: net = the sum of the rounded lines, VAT = net × rate
    // rounded, less the gross amounts of the progress invoices paid; the open ones are settled by it.
    void rechneSchluss(const QList<Abschlag> &abschlaege = {});
    // A progress invoice over a gross amount: net = gross ÷ (1 + rate) rounded, VAT the difference, and
    // one flat-rate line over the net.
    void rechneAbschlag(double bruttoEuro);
};
