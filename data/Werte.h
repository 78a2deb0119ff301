#pragma once

#include <QString>
#include <QVariant>
#include <QHash>
#include <QVariantMap>
#include <optional>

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

std::optional<qint64> id(const Zeile &m, const QString &spalte);
// A text column that must be present; throws Fehler otherwise.
QString pflichtText(const Zeile &m, const QString &spalte);
// A text column whose null (or absence) reads as the fallback.
QString text(const Zeile &m, const QString &spalte, const QString &sonst = {});
std::optional<QString> optText(const Zeile &m, const QString &spalte);
// A number truncated to an integer; null reads as the fallback.
int ganz(const Zeile &m, const QString &spalte, int sonst = 0);
std::optional<int> optGanz(const Zeile &m, const QString &spalte);
double zahl(const Zeile &m, const QString &spalte, double sonst = 0);
// True exactly when the stored number is present and not 0.
bool flag(const Zeile &m, const QString &spalte);
// An integer column (an id, a count) that must be present; throws Fehler otherwise.
qint64 pflichtId(const Zeile &m, const QString &spalte);
// A number that must be present, truncated to an integer; throws Fehler otherwise.
int pflichtGanz(const Zeile &m, const QString &spalte);

inline QVariant opt(const std::optional<qint64> &v) { return v ? QVariant(*v) : QVariant(); }
inline QVariant opt(const std::optional<int> &v) { return v ? QVariant(*v) : QVariant(); }
inline QVariant opt(const std::optional<QString> &v) { return v ? QVariant(*v) : QVariant(); }

// Numbers stored as text are always written and read in the C locale; nan and inf do not parse.
std::optional<double> leseZahl(const QString &text);
std::optional<qint64> leseGanzzahl(const QString &text);
// Shortest decimal text with a point and at least one digit after it: 19 gives "19.0".
QString schreibeZahl(double wert);

} // namespace Werte
