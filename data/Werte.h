#pragma once

#include <QString>
#include <QVariant>
#include <QHash>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace Sql {
class Leser;
class Stellen;
} // namespace Sql

// One row as a record reads it: a row map, or the current row of a query walk, whose column names
// are looked up once per query instead of being copied into a map per row.
class Zeile
{
public:
    Zeile(const QVariantMap &m) : m_map(&m) {}
    Zeile(const QHash<QString, int> &index, const QVariantList &werte) : m_index(&index), m_werte(&werte) {}

    // The column's value, or nullptr when the row has no such column.
    const QVariant *finde(const QString &spalte) const;
    QVariant value(const QString &spalte) const;

private:
    const QVariantMap *m_map = nullptr;
    const QHash<QString, int> *m_index = nullptr;
    const QVariantList *m_werte = nullptr;
};

// Reading record fields from rows with the store's null rules, and writing them back.
namespace Werte {

// The rules for one stored value that is present and not null; both ways of reading a row use them.
qint64 alsId(const QVariant &v);
// A number truncated to a 64-bit integer; none for text that is no number and for what does not fit.
std::optional<qint64> alsGanzzahl(const QVariant &v);
// The same when it fits int; otherwise the fallback, as for text that is no number.
int alsGanz(qint64 z, int sonst = 0);
int alsGanz(const QVariant &v, int sonst = 0);
// A sum of units: 64 bits, so that totals of large stocks do not wrap; what is no number reads as 0.
qint64 alsSumme(const QVariant &v);
double alsZahl(const QVariant &v);
// True exactly when the number is not 0.
bool alsFlag(const QVariant &v);
// An integer (an id, a count) that must be one; throws Fehler naming the column otherwise.
qint64 alsPflichtId(const QVariant &v, const QString &spalte);
[[noreturn]] void fehlt(const QString &spalte);

std::optional<qint64> id(const Zeile &m, const QString &spalte);
// A text column that must be present; throws Fehler otherwise.
QString pflichtText(const Zeile &m, const QString &spalte);
// A text column whose null (or absence) reads as the fallback.
QString text(const Zeile &m, const QString &spalte, const QString &sonst = {});
std::optional<QString> optText(const Zeile &m, const QString &spalte);
// A number truncated to an integer; null, text that is no number and a number outside int read as the
// fallback.
int ganz(const Zeile &m, const QString &spalte, int sonst = 0);
// A sum of units: 64 bits, so that totals of large stocks do not wrap.
qint64 summe(const Zeile &m, const QString &spalte);
std::optional<int> optGanz(const Zeile &m, const QString &spalte);
double zahl(const Zeile &m, const QString &spalte, double sonst = 0);
// True exactly when the stored number is present and not 0.
bool flag(const Zeile &m, const QString &spalte);
// An integer column (an id, a count) that must be present; throws Fehler otherwise.
qint64 pflichtId(const Zeile &m, const QString &spalte);
// A number that must be present, truncated to an integer; throws Fehler otherwise.
int pflichtGanz(const Zeile &m, const QString &spalte);

// A record's columns read from a row map, the k-th column under the k-th of the record's names. Each
// record writes its reading once against this and Sql::NachStelle, which reads a query walk by position.
class NachName
{
public:
    NachName(const Zeile &m, const QStringList &namen) : m_m(m), m_namen(namen) {}

    std::optional<qint64> id(int k) const { return Werte::id(m_m, m_namen[k]); }
    qint64 pflichtId(int k) const { return Werte::pflichtId(m_m, m_namen[k]); }
    QString pflichtText(int k) const { return Werte::pflichtText(m_m, m_namen[k]); }
    QString text(int k, const QString &sonst = {}) const { return Werte::text(m_m, m_namen[k], sonst); }
    std::optional<QString> optText(int k) const { return Werte::optText(m_m, m_namen[k]); }
    int ganz(int k, int sonst = 0) const { return Werte::ganz(m_m, m_namen[k], sonst); }
    qint64 summe(int k) const { return Werte::summe(m_m, m_namen[k]); }
    std::optional<int> optGanz(int k) const { return Werte::optGanz(m_m, m_namen[k]); }
    int pflichtGanz(int k) const { return Werte::pflichtGanz(m_m, m_namen[k]); }
    double zahl(int k, double sonst = 0) const { return Werte::zahl(m_m, m_namen[k], sonst); }
    bool flag(int k) const { return Werte::flag(m_m, m_namen[k]); }

private:
    const Zeile &m_m;
    const QStringList &m_namen;
};

inline QVariant opt(const std::optional<qint64> &v) { return v ? QVariant(*v) : QVariant(); }
inline QVariant opt(const std::optional<int> &v) { return v ? QVariant(*v) : QVariant(); }
inline QVariant opt(const std::optional<QString> &v) { return v ? QVariant(*v) : QVariant(); }

// Numbers stored as text are always written and read in the C locale; nan and inf do not parse.
std::optional<double> leseZahl(const QString &text);
std::optional<qint64> leseGanzzahl(const QString &text);
// A whole number that fits int; anything else, a larger number too, reads as none.
std::optional<int> leseGanz(const QString &text);
// Shortest decimal text with a point and at least one digit after it: 19 gives "19.0".
QString schreibeZahl(double wert);

} // namespace Werte
