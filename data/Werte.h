#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// Reading record fields from row maps with the store's null rules, and writing them back.
namespace Werte {

std::optional<qint64> id(const QVariantMap &m, const QString &spalte);
// A text column that must be present; throws Fehler otherwise.
QString pflichtText(const QVariantMap &m, const QString &spalte);
// A text column whose null (or absence) reads as the fallback.
QString text(const QVariantMap &m, const QString &spalte, const QString &sonst = {});
std::optional<QString> optText(const QVariantMap &m, const QString &spalte);
// A number truncated to an integer; null reads as the fallback.
int ganz(const QVariantMap &m, const QString &spalte, int sonst = 0);
std::optional<int> optGanz(const QVariantMap &m, const QString &spalte);
double zahl(const QVariantMap &m, const QString &spalte, double sonst = 0);
// True exactly when the stored number is present and not 0.
bool flag(const QVariantMap &m, const QString &spalte);

inline QVariant opt(const std::optional<qint64> &v) { return v ? QVariant(*v) : QVariant(); }
inline QVariant opt(const std::optional<int> &v) { return v ? QVariant(*v) : QVariant(); }
inline QVariant opt(const std::optional<QString> &v) { return v ? QVariant(*v) : QVariant(); }

// Numbers stored as text are always written and read in the C locale; nan and inf do not parse.
std::optional<double> leseZahl(const QString &text);
std::optional<qint64> leseGanzzahl(const QString &text);
// Shortest decimal text with a point and at least one digit after it: 19 gives "19.0".
QString schreibeZahl(double wert);

} // namespace Werte
