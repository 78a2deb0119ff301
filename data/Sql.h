#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QVarLengthArray>
#include <QVariantMap>

#include "Fehler.h"
#include "Werte.h"
#include <optional>
#include <vector>

class QSqlError;
struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

// Thin helpers over QtSql: every value is bound, every failure becomes a Fehler with the engine's text.
namespace Sql {

// The engine's error, its text behind a German sentence where the cause is a common one.
Fehler fehler(const QSqlError &fehler);
QString fehlerText(const QSqlError &fehler);

// Prepares, binds and executes; throws Fehler on failure. The query is forward-only.
QSqlQuery ausfuehren(const QSqlDatabase &db, const QString &sql, const QVariantList &args = {});

// The engine's handle behind an open connection; throws when it is not open.
::sqlite3 *handle(const QSqlDatabase &db);

// Walks the rows of a query straight on the engine, so a long list pays neither the driver's row cache
// nor a UTF-16 copy per text: the column names are read once, and a row's values are taken from the
// engine only as a record reads them, by position (or all at once for a row map).
class Leser
{
public:
    Leser(const QSqlDatabase &db, const QString &sql, const QVariantList &args = {});
    ~Leser();
    Leser(const Leser &) = delete;
    Leser &operator=(const Leser &) = delete;

    bool next();
    // The rows the same statement text gave when it was last read to its end on this thread, 0 the first
    // time: a list is read again after every change, mostly with about the rows it had, and takes its room
    // at once instead of growing row by row.
    qsizetype erwarteteZeilen() const;
    // The current row; valid until the next call of next().
    Zeile zeile() const;
    QVariantMap karte() const;
    QVariant wert(int spalte) const;

    // The position of a column by name (of two with one name, the last), or -1 when the query has none.
    int stelle(const QString &name) const { return m_index.value(name, -1); }
    const QString &name(int spalte) const { return m_namen[spalte]; }

    // One column of the current row as the engine holds it, taken once per column a record reads: each read
    // of the statement's columns passes its checks anew, a read of the value itself does not. A position of
    // -1 reads as NULL.
    struct Feld
    {
        ::sqlite3_value *wert;
        int spalte;
        int typ;
    };
    Feld feld(int spalte) const;
    qint64 ganzzahl(int spalte) const;
    static qint64 ganzzahl(const Feld &f);
    static double kommazahl(const Feld &f);
    QString text(const Feld &f) const;
    QVariant wert(const Feld &f) const;

private:
    void _alleWerte() const;

    ::sqlite3 *m_db = nullptr;
    ::sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
    qsizetype m_zeilen = 0;
    QStringList m_namen;
    QHash<QString, int> m_index;
    mutable QVariantList m_werte;
    mutable bool m_werteDa = false;
    // Each column's last two texts, handed out again while the rows repeat them (a category, a unit, a status,
    // also two kinds taking turns). A column whose texts rarely repeat stops being compared: sharing costs
    // two atomic counts per text.
    struct Zuletzt
    {
        QString text[2];
        int treffer = 0;
        int gelesen = 0;
    };
    mutable std::vector<Zuletzt> m_zuletzt;
};

// Where a record's columns stand in a query's rows, found by name once per query; a column the query lacks
// reads as null, as an absent key of a row map does.
class Stellen
{
public:
    // namen must outlive the Stellen (records keep theirs as constants).
    Stellen(const Leser &l, const QStringList &namen);
    int operator[](qsizetype k) const { return m_stellen[k]; }
    const QString &name(qsizetype k) const { return m_namen->at(k); }

private:
    const QStringList *m_namen;
    QVarLengthArray<int, 32> m_stellen;
};

// A record's columns read from the current row of a query by position, with the same rules as
// Werte::NachName: the k-th column stands at the k-th position (from `ab` on) of the Stellen.
class NachStelle
{
public:
    NachStelle(const Leser &l, const Stellen &s, qsizetype ab = 0) : m_l(l), m_s(s), m_ab(ab) {}

    std::optional<qint64> id(int k) const;
    qint64 pflichtId(int k) const;
    QString pflichtText(int k) const;
    // The same, shared with the one of the given texts it equals: a column of few known values takes no block
    // of its own per row.
    QString pflichtText(int k, const QStringList &bekannte) const;
    QString text(int k, const QString &sonst = {}) const;
    std::optional<QString> optText(int k) const;
    int ganz(int k, int sonst = 0) const;
    qint64 summe(int k) const;
    std::optional<int> optGanz(int k) const;
    int pflichtGanz(int k) const;
    double zahl(int k, double sonst = 0) const;
    bool flag(int k) const;
    bool istNull(int k) const;
    // Appends what text(k) gives, an ASCII text straight from the row without a text of its own.
    void haengeAn(QString &ziel, int k) const;

private:
    Leser::Feld _feld(int k) const { return m_l.feld(m_s[m_ab + k]); }
    QString _text(const Leser::Feld &f) const;
    int _ganz(const Leser::Feld &f, int sonst) const;
    [[noreturn]] void _fehlt(int k) const;

    const Leser &m_l;
    const Stellen &m_s;
    qsizetype m_ab;
};

// All rows as maps keyed by column name.
QList<QVariantMap> zeilen(const QSqlDatabase &db, const QString &sql, const QVariantList &args = {});
std::optional<QVariantMap> zeile(const QSqlDatabase &db, const QString &sql, const QVariantList &args = {});
QVariantMap zeileAus(const QSqlQuery &q);

// A list with room for the rows the reader expects.
template <typename T>
QList<T> platzFuer(const Leser &l)
{
    QList<T> liste;
    liste.reserve(l.erwarteteZeilen());
    return liste;
}
// Gives back the room a list read with far fewer rows than expected does not use (a search after the
// whole list), so a list kept on screen holds no more than its rows.
template <typename T>
void passeAn(QList<T> &liste)
{
    if (liste.capacity() > 2 * liste.size() + 16)
        liste.squeeze();
}

// Every row as a record, built from the row map by the given function.
template <typename T, typename Bau>
QList<T> liste(const QSqlDatabase &db, const QString &sql, const QVariantList &args, Bau bau)
{
    Leser l(db, sql, args);
    QList<T> ergebnis = platzFuer<T>(l);
    while (l.next())
        ergebnis.append(bau(l.zeile()));
    passeAn(ergebnis);
    return ergebnis;
}
// Every row as a record read by position: T::spalten() names its columns, T::lies reads them.
template <typename T>
QList<T> liste(const QSqlDatabase &db, const QString &sql, const QVariantList &args = {})
{
    Leser l(db, sql, args);
    const Stellen s(l, T::spalten());
    QList<T> ergebnis = platzFuer<T>(l);
    while (l.next())
        ergebnis.append(T::lies(l, s));
    passeAn(ergebnis);
    return ergebnis;
}
// The first row as a record read by position, or none.
template <typename T>
std::optional<T> eins(const QSqlDatabase &db, const QString &sql, const QVariantList &args = {})
{
    Leser l(db, sql, args);
    if (!l.next())
        return std::nullopt;
    return T::lies(l, Stellen(l, T::spalten()));
}

// First column of the first row, or a null QVariant when there is no row.
QVariant wert(const QSqlDatabase &db, const QString &sql, const QVariantList &args = {});

// Inserts the map's columns (a null "id" is left to the database) and returns the new row id.
qint64 einfuegen(const QSqlDatabase &db, const QString &tabelle, const QVariantMap &werte);

// Number of rows the last statement of the query changed.
int geaendert(const QSqlQuery &q);

// The first text after every text that begins with `praefix` (its last character raised by one): the
// texts from praefix up to this, exclusive, are exactly those that begin with it, so a date prefix asks an
// index for a range where LIKE 'praefix%' cannot use one. For prefixes ending in an ASCII character.
QString praefixEnde(const QString &praefix);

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
