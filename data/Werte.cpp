/*
 * Implements the column-reading rules. Zeile finds a column either in a row map or, for a query
 * walk, through a name-to-position index into the row's value list. Every named reader goes
 * through wert, which drops absent and null values before the als* rules convert them, so a null
 * column and a missing column fall back alike. The helpers at the end parse and write numbers kept
 * as text.
 */
#include "Werte.h"

#include "Fehler.h"

#include <QLocale>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

const QVariant *Zeile::finde(const QString &spalte) const
{
    // The constructors set exactly one form: a map, or an index together with its values.
    if (m_map) {
        const auto it = m_map->constFind(spalte);
        return it == m_map->cend() ? nullptr : &*it;
    }
    const auto it = m_index->constFind(spalte);
    // The index maps a column name to its position in m_werte.
    return it == m_index->cend() ? nullptr : &m_werte->at(*it);
}

QVariant Zeile::value(const QString &spalte) const
{
    const QVariant *v = finde(spalte);
    return v ? *v : QVariant();
}

namespace Werte {

namespace {
// The column's value when it is present and not null.
const QVariant *wert(const Zeile &m, const QString &spalte)
{
    const QVariant *w = m.finde(spalte);
    // Absent, null and invalid values all become nullptr, so callers test only once.
    return !w || w->isNull() || !w->isValid() ? nullptr : w;
}
} // namespace

qint64 alsId(const QVariant &v)
{
    return v.toLongLong();
}

std::optional<qint64> alsGanzzahl(const QVariant &v)
{
    // Text that parses as a whole number is taken exactly. Only other text goes through double,
    // which would lose digits beyond 2^53: "9007199254740993" stays exact here.
    if (v.typeId() == QMetaType::QString)
        if (const std::optional<qint64> z = leseGanzzahl(v.toString()))
            return z;
    bool ok = false;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::QString) {
        // Truncates toward zero, so 2.9 gives 2 and -2.9 gives -2. The bounds lie inside the
        // qint64 range, so the cast cannot overflow, and NaN fails both comparisons and reads as
        // none.
        const double d = std::trunc(v.toDouble(&ok));
        if (!ok || !(d > -9.2e18 && d < 9.2e18))
            return std::nullopt;
        return static_cast<qint64>(d);
    }
    // Any other type, for example an integer, is converted directly.
    const qint64 z = v.toLongLong(&ok);
    return ok ? std::optional(z) : std::nullopt;
}

int alsGanz(qint64 z, int sonst)
{
    // Out-of-range values, for example 3000000000, give the fallback instead of wrapping.
    if (z < std::numeric_limits<int>::min() || z > std::numeric_limits<int>::max())
        return sonst;
    return static_cast<int>(z);
}

int alsGanz(const QVariant &v, int sonst)
{
    const std::optional<qint64> z = alsGanzzahl(v);
    return z ? alsGanz(*z, sonst) : sonst;
}

qint64 alsSumme(const QVariant &v)
{
    return alsGanzzahl(v).value_or(0);
}

double alsZahl(const QVariant &v)
{
    return v.toDouble();
}

bool alsFlag(const QVariant &v)
{
    // Compared as a double without truncation, so 0.5 counts as true.
    return v.toDouble() != 0;
}

qint64 alsPflichtId(const QVariant &v, const QString &spalte)
{
    bool ok = false;
    // Text that is not a whole number fails here and throws, naming the column.
    const qint64 id = v.toLongLong(&ok);
    if (!ok)
        fehlt(spalte);
    return id;
}

void fehlt(const QString &spalte)
{
    throw Fehler(u"Pflichtfeld fehlt: "_s + spalte);
}

std::optional<qint64> id(const Zeile &m, const QString &spalte)
{
    const QVariant *v = wert(m, spalte);
    return v ? std::optional(alsId(*v)) : std::nullopt;
}

QString pflichtText(const Zeile &m, const QString &spalte)
{
    const QVariant *v = wert(m, spalte);
    if (!v)
        fehlt(spalte);
    return v->toString();
}

QString text(const Zeile &m, const QString &spalte, const QString &sonst)
{
    const QVariant *v = wert(m, spalte);
    return v ? v->toString() : sonst;
}

std::optional<QString> optText(const Zeile &m, const QString &spalte)
{
    const QVariant *v = wert(m, spalte);
    return v ? std::optional(v->toString()) : std::nullopt;
}

int ganz(const Zeile &m, const QString &spalte, int sonst)
{
    const QVariant *v = wert(m, spalte);
    return v ? alsGanz(*v, sonst) : sonst;
}

qint64 summe(const Zeile &m, const QString &spalte)
{
    const QVariant *v = wert(m, spalte);
    return v ? alsSumme(*v) : 0;
}

std::optional<int> optGanz(const Zeile &m, const QString &spalte)
{
    const QVariant *v = wert(m, spalte);
    return v ? std::optional(alsGanz(*v)) : std::nullopt;
}

double zahl(const Zeile &m, const QString &spalte, double sonst)
{
    const QVariant *v = wert(m, spalte);
    return v ? alsZahl(*v) : sonst;
}

bool flag(const Zeile &m, const QString &spalte)
{
    const QVariant *v = wert(m, spalte);
    return v && alsFlag(*v);
}

qint64 pflichtId(const Zeile &m, const QString &spalte)
{
    const QVariant *v = wert(m, spalte);
    if (!v)
        fehlt(spalte);
    return alsPflichtId(*v, spalte);
}

int pflichtGanz(const Zeile &m, const QString &spalte)
{
    const QVariant *v = wert(m, spalte);
    if (!v)
        fehlt(spalte);
    return alsGanz(*v);
}

std::optional<double> leseZahl(const QString &text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<qint64> leseGanzzahl(const QString &text)
{
    bool ok = false;
    // Base 10 is fixed, so "010" reads as 10 and "0x10" reads as none.
    const qint64 v = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<int> leseGanz(const QString &text)
{
    const std::optional<qint64> v = leseGanzzahl(text);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*v);
}

QString schreibeZahl(double wert)
{
    QString s = QString::number(wert, 'g', QLocale::FloatingPointShortest);
    // The shortest form gives "19" for 19, which gets ".0", while "1e+20" and "0.5" stay as they
    // are. nan and inf are left unchanged.
    if (std::isfinite(wert) && !s.contains(u'.') && !s.contains(u'e'))
        s += u".0"_s;
    return s;
}

} // namespace Werte
