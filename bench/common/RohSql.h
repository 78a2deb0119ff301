#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

struct sqlite3;

// The engine's own time for what a store call asks of it: the statements the store runs are recorded from
// its connection with their values, then run again through the SQLite C library on a connection of their
// own with the store's cache size, stepping every row and reading every column.
class RohSql
{
public:
    explicit RohSql(const QString &dbDatei);
    ~RohSql();
    RohSql(const RohSql &) = delete;
    RohSql &operator=(const RohSql &) = delete;

    // The statements the store's connection runs while f runs, in order.
    static QStringList mitschnitt(const std::function<void()> &f);
    // Runs the statements and returns the number of rows read.
    qsizetype laufe(const QStringList &sql) const;

private:
    sqlite3 *m_db = nullptr;
};

// A store call beside its raw statements. The two take turns run by run, so a change in the machine's load
// falls on both alike; the ratio of the medians says what the store adds to the engine.
struct Vergleich
{
    QString name;
    std::function<qsizetype()> lauf;
    // Runs before each run of the store call and is not timed (e.g. dropping a kept copy).
    std::function<void()> vorher = {};
    // The statements the engine is timed on where the store answers from what it keeps instead of
    // asking the engine: those it would otherwise run.
    QStringList statt = {};
};

// Prints one line per call: rows, the medians of both and their ratio, in wall time and in the thread's
// processor time; then the load of the machine.
void vergleiche(QTextStream &aus, const RohSql &roh, const QList<Vergleich> &vergleiche, int laeufe);

// The load average as uptime prints it, to stand beside the figures.
QString last();
