#pragma once

#include <QString>
#include <QStringList>

struct Kunde;

namespace Dokument {

// The German name of a country stored as its ISO code ("AT" → Österreich); empty for Germany and for no
// code, the stored text itself for a code not known.
QString laenderName(const QString &code);

// A customer's address lines as documents print them: the country last, unless it is Germany.
QStringList anschrift(const Kunde &kunde);

} // namespace Dokument
