/*
 * Converts between the part form's field texts and stored values, with Zahleingabe doing the
 * parsing. Each reading function has a matching error function over the same parse, so a text that
 * passes the check is read without falling back to a default.
 */
#include "TeilFormWerte.h"

#include "Fehler.h"
#include "Format.h"
#include "Geld.h"
#include "Zahleingabe.h"

using namespace Qt::Literals::StringLiterals;

namespace TeilFormWerte {

const QStringList &einheiten()
{
    static const QStringList liste = {u"Stk."_s, u"Sack"_s,  u"Eimer"_s, u"Kanister"_s, u"Flasche"_s, u"Dose"_s,
                                      u"Kartusche"_s, u"Platte"_s, u"Rolle"_s, u"Paket"_s, u"Bogen"_s, u"Paar"_s,
                                      u"m"_s, u"m²"_s, u"l"_s, u"kg"_s};
    return liste;
}

QString betragText(double preis)
{
    // Zero shows an empty field, and lesePreis reads empty text back as 0, so an unset price
    // survives a save unchanged.
    if (preis == 0)
        return {};
    // The decimals the documents bill, without thousands separators, which the field would not read back.
    try {
        return Geld::preisXml(Geld::Dezimal::aus(preis)).replace(u'.', u',');
    } catch (const Fehler &) {
        // If Geld cannot convert the price, two decimals with a comma are used instead: 12.5
        // becomes "12,50".
        return QString::number(preis, 'f', 2).replace(u'.', u',');
    }
}

std::optional<int> leseBestand(const QString &text)
{
    const Zahleingabe::Ganz g = Zahleingabe::ganz(text, Zahleingabe::hoechstStueck);
    // None for the same texts bestandFehler rejects: no number, a negative one, or any error from
    // Zahleingabe.
    if (!g.wert || *g.wert < 0 || !g.fehler.isEmpty())
        return std::nullopt;
    return int(*g.wert);
}

int leseMindest(const QString &text)
{
    const Zahleingabe::Ganz g = Zahleingabe::ganz(text, Zahleingabe::hoechstStueck);
    // Anything without a value or with an error from Zahleingabe counts as 0.
    return g.wert && g.fehler.isEmpty() ? int(*g.wert) : 0;
}

double lesePreis(const QString &text) { return Zahleingabe::wert(text).value_or(0); }

QString bestandFehler(const QString &text)
{
    const Zahleingabe::Ganz g = Zahleingabe::ganz(text, Zahleingabe::hoechstStueck);
    // No number or a negative one gets this message; otherwise Zahleingabe's own error, or none.
    if (!g.wert || *g.wert < 0)
        return u"Ganze Zahl ab 0 angeben"_s;
    return g.fehler;
}

// Only Zahleingabe's error counts here; a text it gives no value for reads as 0 in leseMindest.
QString mindestFehler(const QString &text) { return Zahleingabe::ganz(text, Zahleingabe::hoechstStueck).fehler; }

// A negative price would be billed and make an e-invoice the recipient rejects.
QString preisFehler(const QString &text)
{
    // 4 is the number of decimals allowed.
    return Zahleingabe::betragAbNull(text, u"Der Preis darf nicht negativ sein."_s, 4).fehler;
}

} // namespace TeilFormWerte
