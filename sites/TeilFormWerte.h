#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// How the part form turns stored values into field texts and typed texts back into values.
namespace TeilFormWerte {

// The sixteen units offered, "Stk." first.
const QStringList &einheiten();
// A price as field text: 0 gives an empty field, anything else at least two and up to four decimals
// with a comma (1234,00; 1,445), so saving again keeps the price.
QString betragText(double preis);
// The total: a whole number from 0 upwards in the trimmed text that the stock can hold, or none.
std::optional<int> leseBestand(const QString &text);
// The minimum: the whole number in the trimmed text, 0 for anything else.
int leseMindest(const QString &text);
// A price: the typed amount, 0 for anything that is not one.
double lesePreis(const QString &text);

// What each field says under it when its text cannot be saved; empty when it can.
QString bestandFehler(const QString &text);
QString mindestFehler(const QString &text);
// Prices keep the four decimals the documents bill with.
QString preisFehler(const QString &text);

} // namespace TeilFormWerte
