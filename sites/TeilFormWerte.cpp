#include "TeilFormWerte.h"

#include "Fehler.h"
#include "Format.h"
#include "Geld.h"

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
    if (preis == 0)
        return {};
    // The decimals the documents bill, without thousands separators, which the field would not read back.
    try {
        return Geld::preisXml(Geld::Dezimal::aus(preis)).replace(u'.', u',');
    } catch (const Fehler &) {
        return QString::number(preis, 'f', 2).replace(u'.', u',');
    }
}

std::optional<int> leseBestand(const QString &text)
{
    bool ok = false;
    const int zahl = text.trimmed().toInt(&ok, 10);
    if (!ok || zahl < 0)
        return std::nullopt;
    return zahl;
}

int leseMindest(const QString &text)
{
    bool ok = false;
    const int zahl = text.trimmed().toInt(&ok, 10);
    return ok ? zahl : 0;
}

double lesePreis(const QString &text) { return parseBetrag(text).value_or(0); }

} // namespace TeilFormWerte
