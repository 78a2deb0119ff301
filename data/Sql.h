#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QVariantMap>

#include "Werte.h"
#include <optional>

class QSqlError;
struct sqlite3;
struct sqlite3_stmt;

// Thin helpers over QtSql: every value is bound, every failure becomes a Fehler with the engine's text.
namespace Sql {

QString fehlerText(const QSqlError &fehler);

// Prepares, binds and executes; throws Fehler on failure. The query is forward-only.
QSqlQuery ausfuehren(const QSqlDatabase &db, const QString &sql, const QVariantList &args = {});

// Walks the rows of a query straight on the engine, so a long list pays neither the driver's row cache
// nor a UTF-16 copy per text: the column names are read once, the values of a row once into a buffer.
class Leser
{
public:
    Leser(const QSqlDatabase &db, const QString &sql, const QVariantList &args = {});
    ~Leser();
    Leser(const Leser &) = delete;
    Leser &operator=(const Leser &) = delete;

    bool next();
    // The current row; valid until the next call of next().
    Zeile zeile() const { return Zeile(m_index, m_werte); }
    QVariantMap karte() const;
    QVariant wert(int spalte) const { return m_werte.at(spalte); }

private:
    ::sqlite3 *m_db = nullptr;
    ::sqlite3_stmt *m_stmt = nullptr;
    QStringList m_namen;
    QHash<QString, int> m_index;
    QVariantList m_werte;
};

// All rows as maps keyed by column name.
QList<QVariantMap> zeilen(const QSqlDatabase &db, const QString &sql, const QVariantList &args = {});
std::optional<QVariantMap> zeile(const QSqlDatabase &db, const QString &sql, const QVariantList &args = {});
QVariantMap zeileAus(const QSqlQuery &q);

// Every row as a record, built from the row by the given function or by T::fromMap.
template <typename T, typename Bau>
QList<T> liste(const QSqlDatabase &db, const QString &sql, const QVariantList &args, Bau bau)
{
    Leser l(db, sql, args);
    QList<T> ergebnis;
    while (l.next())
        ergebnis.append(bau(l.zeile()));
    return ergebnis;
}
template <typename T>
QList<T> liste(const QSqlDatabase &db, const QString &sql, const QVariantList &args = {})
{
    return liste<T>(db, sql, args, [](const Zeile &z) { return T::fromMap(z); });
}

// First column of the first row, or a null QVariant when there is no row.
QVariant wert(const QSqlDatabase &db, const QString &sql, const QVariantList &args = {});

// Inserts the map's columns (a null "id" is left to the database) and returns the new row id.
qint64 einfuegen(const QSqlDatabase &db, const QString &tabelle, const QVariantMap &werte);

// Number of rows the last statement of the query changed.
int geaendert(const QSqlQuery &q);

inline QVariant opt(const std::optional<qint64> &v) { return v ? QVariant(*v) : QVariant(); }
inline QVariant opt(const std::optional<QString> &v) { return v ? QVariant(*v) : QVariant(); }
std::optional<qint64> optId(const QVariant &v);
std::optional<QString> optText(const QVariant &v);

} // namespace Sql

// A transaction that rolls back unless committed, so no exception leaves one open.
class Transaktion
{
public:
    enum class Art { Normal, Sofort, Exklusiv };

    explicit Transaktion(const QSqlDatabase &db, Art art = Art::Normal);
    ~Transaktion();
    Transaktion(const Transaktion &) = delete;
    Transaktion &operator=(const Transaktion &) = delete;

    void commit();

private:
    QSqlDatabase m_db;
    bool m_offen = false;
};
