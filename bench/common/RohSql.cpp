/*
 * Measures what the store adds on top of SQLite. mitschnitt uses a trace on the store's open
 * connection to record each statement a store call runs, with its values written in. laufe replays
 * such statements on a separate read-only connection, stepping every row and reading every column.
 * vergleiche alternates store call and replay over several rounds, then prints the medians of wall
 * and thread processor time with their ratios, followed by the load from last.
 */
#include "RohSql.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <algorithm>
#include <sqlite3.h>
#include <time.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Takes the first open Qt connection whose name is korvi_ followed by digits and unwraps the
// sqlite3 pointer held in its driver handle; with none open the program ends.
sqlite3 *storeHandle()
{
    static const QRegularExpression storeName(u"^korvi_\\d+$"_s);
    for (const QString &n : QSqlDatabase::connectionNames()) {
        if (!storeName.match(n).hasMatch())
            continue;
        const QSqlDatabase db = QSqlDatabase::database(n, false);
        if (db.isOpen())
            return *static_cast<sqlite3 *const *>(db.driver()->handle().constData());
    }
    qFatal("store not open");
}

int mitschreiben(unsigned, void *ziel, void *stmt, void *text)
{
    // Statements of triggers come as comments; they run inside their own statement anyway.
    if (qstrncmp(static_cast<const char *>(text), "--", 2) == 0)
        return 0;
    // Bound parameters come back written in as literals, so the replay needs no bindings; SQLite
    // allocates this text and sqlite3_free releases it.
    char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(stmt));
    static_cast<QStringList *>(ziel)->append(QString::fromUtf8(sql));
    sqlite3_free(sql);
    return 0;
}

// The calling thread's processor time in ms: on a machine busy with other work this leaves out the time
// the thread waited for a processor, which wall time charges at random to whichever call was running.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Sorts its own copy; for an even count it returns the upper middle value, e.g. runs of 1, 2, 3
// and 9 ms give 3. The list must not be empty.
double median(QList<double> z)
{
    std::sort(z.begin(), z.end());
    return z[z.size() / 2];
}

} // namespace

RohSql::RohSql(const QString &dbDatei)
{
    // Without the connection's own lock, as Qt's driver opens the store's: a locked connection pays a mutex
    // on every column it reads, which the store never does.
    if (sqlite3_open_v2(dbDatei.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(dbDatei));
    // As the store opens its connection.
    sqlite3_exec(m_db, "PRAGMA foreign_keys = ON; PRAGMA cache_size = -32000", nullptr, nullptr, nullptr);
}

RohSql::~RohSql()
{
    sqlite3_close(m_db);
}

QStringList RohSql::mitschnitt(const std::function<void()> &f)
{
    sqlite3 *db = storeHandle();
    QStringList sql;
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, mitschreiben, &sql);
    f();
    // Removed before sql goes out of scope, since the callback appends through a pointer to it on
    // every statement the connection runs while the trace is set.
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    return sql;
}

qsizetype RohSql::laufe(const QStringList &sql) const
{
    qsizetype zeilen = 0;
    for (const QString &s : sql) {
        const QByteArray text = s.toUtf8();
        sqlite3_stmt *stmt = nullptr;
        // Each recorded string is one statement, so the unparsed tail is not needed; as the
        // connection is read-only, a recorded write fails at the step below and ends the program.
        if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
            qFatal("%s: %s", text.constData(), sqlite3_errmsg(m_db));
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            ++zeilen;
            const int n = sqlite3_column_count(stmt);
            for (int i = 0; i < n; ++i) {
                // Values are read and dropped so the replay pays the decoding a reader would; text
                // and blobs are fetched as text with their byte length.
                switch (sqlite3_column_type(stmt, i)) {
                case SQLITE_INTEGER:
                    sqlite3_column_int64(stmt, i);
                    break;
                case SQLITE_FLOAT:
                    sqlite3_column_double(stmt, i);
                    break;
                case SQLITE_NULL:
                    break;
                default:
                    sqlite3_column_text(stmt, i);
                    sqlite3_column_bytes(stmt, i);
                }
            }
        }
        if (rc != SQLITE_DONE)
            qFatal("%s: %s", text.constData(), sqlite3_errmsg(m_db));
        sqlite3_finalize(stmt);
    }
    return zeilen;
}

void vergleiche(QTextStream &aus, const RohSql &roh, const QList<Vergleich> &vergleiche, int laeufe)
{
    aus << u"  %1 %2 %3 %4 %5 %6  %7"_s.arg(u"store call"_s.leftJustified(40), u"rows"_s.rightJustified(6),
                                           u"store ms"_s.rightJustified(9), u"raw ms"_s.rightJustified(9),
                                           u"ratio"_s.rightJustified(6), u"cpu ratio"_s.rightJustified(10),
                                           u"statements"_s)
        << Qt::endl;
    for (const Vergleich &v : vergleiche) {
        if (v.vorher)
            v.vorher();
        qsizetype zeilen = 0;
        // This untimed first run records the statements and yields the row count that is printed;
        // the timed rounds reuse the same statements.
        const QStringList mitgeschnitten = RohSql::mitschnitt([&] { zeilen = v.lauf(); });
        const QStringList &sql = v.statt.isEmpty() ? mitgeschnitten : v.statt;
        QList<double> store, engine, storeCpu, engineCpu;
        // vorher runs before the store call only and outside the clock; the replay follows
        // straight after it within the same round.
        for (int i = 0; i < laeufe; ++i) {
            if (v.vorher)
                v.vorher();
            QElapsedTimer uhr;
            uhr.start();
            double cpu = cpuMs();
            v.lauf();
            storeCpu << cpuMs() - cpu;
            store << uhr.nsecsElapsed() / 1e6;
            uhr.restart();
            cpu = cpuMs();
            roh.laufe(sql);
            engineCpu << cpuMs() - cpu;
            engine << uhr.nsecsElapsed() / 1e6;
        }
        const double s = median(store);
        const double r = median(engine);
        const double sc = median(storeCpu);
        const double rc = median(engineCpu);
        // Ratios are store over raw: 3.00 ms against 1.50 ms prints 2.00; a raw median of 0 prints
        // 0 instead of dividing.
        aus << u"  %1 %2 %3 %4 %5 %6  %7"_s.arg(v.name.leftJustified(40))
                   .arg(zeilen, 6)
                   .arg(s, 9, 'f', 2)
                   .arg(r, 9, 'f', 2)
                   .arg(r > 0 ? s / r : 0.0, 6, 'f', 2)
                   .arg(rc > 0 ? sc / rc : 0.0, 10, 'f', 2)
                   .arg(sql.size())
            << Qt::endl;
    }
    aus << u"  load average: "_s << last() << Qt::endl;
}

// The first three fields of /proc/loadavg, the 1, 5 and 15 minute averages, or ? when the file
// cannot be opened.
QString last()
{
    QFile f(u"/proc/loadavg"_s);
    if (!f.open(QIODevice::ReadOnly))
        return u"?"_s;
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}
