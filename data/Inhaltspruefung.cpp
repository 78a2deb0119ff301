/*
 * Checks an SQLite database file against the indexes and foreign keys that punkteVon reads from a
 * schema connection. pruefe first builds a list of tasks: whole-index hash scans, unique-key
 * duplicate queries, rowid-ranged table scans and foreign-key orphan queries. Up to eight threads
 * then pull tasks by an atomic counter, each on its own read-only PruefVerbindung. Findings are
 * stored under the task's number behind a mutex, so the lowest-numbered one is returned; the first
 * Fehler stops every thread and is rethrown. After the threads join, each index's hash sums are
 * compared with the added sums of its table's parts.
 */
#include "Inhaltspruefung.h"

#include "Fehler.h"
#include "Sql.h"

#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace Inhaltspruefung {

namespace {

// The number of the task this thread is running, set before each task so that melde files a
// finding under it.
thread_local size_t aktuelleAufgabe = 0;

// Quotes an SQL identifier, doubling any quote inside it: a"b becomes "a""b".
QString bezeichner(const QString &n) { return u'"' + QString(n).replace(u'"', u"\"\""_s) + u'"'; }

// A connection of a checking thread: read-only, the file mapped so the engine copies no page.
class PruefVerbindung
{
public:
    explicit PruefVerbindung(const QString &pfad)
    {
        // NOMUTEX is enough because each connection stays on the one thread that made it.
        if (sqlite3_open_v2(pfad.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK) {
            // The message is taken before the handle is closed. The handle is closed here because
            // the destructor does not run when the constructor throws.
            const QString text = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_close(m_db);
            m_db = nullptr;
            throw Fehler(text);
        }
        sqlite3_busy_timeout(m_db, wartenMs);
        for (const char *sql : {"PRAGMA trusted_schema = OFF", "PRAGMA mmap_size = 4294967296"})
            sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    }
    ~PruefVerbindung() { sqlite3_close(m_db); }
    PruefVerbindung(const PruefVerbindung &) = delete;
    PruefVerbindung &operator=(const PruefVerbindung &) = delete;

    // Runs `sql`, handing each row to `zeile` until it returns false.
    void lies(const QString &sql, const std::function<bool(sqlite3_stmt *)> &zeile,
              const std::vector<qint64> &werte = {}) const
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            throw Fehler(QString::fromUtf8(sqlite3_errmsg(m_db)));
        // Values bind to ?1, ?2 and so on, in order.
        for (size_t i = 0; i < werte.size(); ++i)
            sqlite3_bind_int64(stmt, int(i + 1), werte[i]);
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            if (!zeile(stmt)) {
                // A stop asked for by the callback counts as a normal end, not an error.
                rc = SQLITE_DONE;
                break;
            }
        // The message is read before finalize; any step result other than ROW or DONE throws once
        // the statement is freed.
        const QString fehler = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(stmt);
        if (!fehler.isEmpty())
            throw Fehler(fehler);
    }

private:
    sqlite3 *m_db = nullptr;
};

// Keyed sums over the rows' hashes: the same rows in any order give the same sums.
struct Summen
{
    // anzahl counts the rows; a and b are wrapping sums of the rows' hashes under two different
    // keys. Addition is order-free, so a table scan and an index scan of the same rows agree.
    quint64 anzahl = 0;
    quint64 a = 0;
    quint64 b = 0;
    bool operator==(const Summen &) const = default;
};

// Serialises a row into a buffer: one type byte per column, then an 8-byte integer or double, or
// an 8-byte length and the bytes. A NULL gets only its type byte. The buffer is hashed with both
// keys.
class Zeilenhash
{
public:
    Zeilenhash(size_t a, size_t b) : m_a(a), m_b(b) {}

    void nimm(sqlite3_stmt *stmt, int spalten, Summen &s)
    {
        m_puffer.clear();
        for (int i = 0; i < spalten; ++i) {
            int typ = sqlite3_column_type(stmt, i);
            // A whole number in a REAL column is kept as an integer in the file; both sides read it alike.
            if (typ == SQLITE_FLOAT) {
                const double d = sqlite3_column_double(stmt, i);
                // The range test keeps the cast within qint64; 3.0 is hashed as the integer 3, so
                // both sides agree whichever form they hand back.
                if (d >= -9.2e18 && d <= 9.2e18 && double(qint64(d)) == d)
                    typ = SQLITE_INTEGER;
            }
            m_puffer.append(char(typ));
            switch (typ) {
            case SQLITE_INTEGER: {
                const qint64 v = sqlite3_column_int64(stmt, i);
                m_puffer.append(reinterpret_cast<const char *>(&v), sizeof v);
                break;
            }
            case SQLITE_FLOAT: {
                const double v = sqlite3_column_double(stmt, i);
                m_puffer.append(reinterpret_cast<const char *>(&v), sizeof v);
                break;
            }
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const void *daten = typ == SQLITE_TEXT ? static_cast<const void *>(sqlite3_column_text(stmt, i))
                                                       : sqlite3_column_blob(stmt, i);
                // Read after the text or blob pointer, so it gives that form's length.
                const qint64 n = sqlite3_column_bytes(stmt, i);
                m_puffer.append(reinterpret_cast<const char *>(&n), sizeof n);
                m_puffer.append(static_cast<const char *>(daten), n);
                break;
            }
            default:
                break;
            }
        }
        ++s.anzahl;
        s.a += qHashBits(m_puffer.constData(), size_t(m_puffer.size()), m_a);
        s.b += qHashBits(m_puffer.constData(), size_t(m_puffer.size()), m_b);
    }

private:
    size_t m_a;
    size_t m_b;
    QByteArray m_puffer;
};

// The columns of an index and the row's id, read from the table or from the index alone.
QString auswahl(const Index &i, bool ausIndex)
{
    // An index idx on t(a, b) gives SELECT "a", "b", rowid FROM "t" INDEXED BY "idx". NOT INDEXED
    // forces the table scan, and a partial index's condition makes the table side read the same
    // rows.
    QStringList spalten;
    for (const QString &s : i.spalten)
        spalten << bezeichner(s);
    spalten << u"rowid"_s;
    QString sql = u"SELECT %1 FROM %2 %3"_s.arg(spalten.join(u", "_s), bezeichner(i.tabelle),
                                                ausIndex ? u"INDEXED BY "_s + bezeichner(i.name) : u"NOT INDEXED"_s);
    if (!i.bedingung.isEmpty())
        sql += u" WHERE ("_s + i.bedingung + u')';
    return sql;
}

} // namespace

Punkte punkteVon(const QSqlDatabase &schema)
{
    // Reads the first three columns of each row, so every query below pads itself to three with
    // NULL.
    const auto spalte = [&schema](const QString &sql, const QVariantList &werte = {}) {
        QList<QVariantList> zeilen;
        Sql::Leser l(schema, sql, werte);
        while (l.next()) {
            QVariantList z;
            for (int i = 0; i < 3; ++i)
                z << l.wert(i);
            zeilen << z;
        }
        return zeilen;
    };
    // Captures everything after the first WHERE of an index statement as its partial condition.
    const QRegularExpression bedingung(u"\\bWHERE\\b(.*)$"_s, QRegularExpression::CaseInsensitiveOption
                                                                   | QRegularExpression::DotMatchesEverythingOption);
    Punkte p;
    for (const QVariantList &t : spalte(u"SELECT name, NULL, NULL FROM sqlite_master WHERE type = 'table' AND name "
                                        u"NOT LIKE 'sqlite%' ORDER BY name"_s)) {
        const QString tabelle = t[0].toString();
        for (const QVariantList &z : spalte(u"SELECT name, \"unique\", NULL FROM pragma_index_list(?)"_s, {tabelle})) {
            Index i{.tabelle = tabelle, .name = z[0].toString(), .spalten = {}, .eindeutig = z[1].toInt() != 0,
                    .bedingung = {}};
            for (const QVariantList &s : spalte(u"SELECT name, NULL, NULL FROM pragma_index_info(?) ORDER BY seqno"_s,
                                                {i.name}))
                i.spalten << s[0].toString();
            // An automatic index has no statement; the NULL becomes an empty string, nothing
            // matches, and the index counts as whole.
            const QString sql = Sql::wert(schema, u"SELECT sql FROM sqlite_master WHERE name = ?"_s, {i.name}).toString();
            const QRegularExpressionMatch m = bedingung.match(sql);
            if (m.hasMatch())
                i.bedingung = m.captured(1).trimmed();
            p.indizes << i;
        }
        for (const QVariantList &z : spalte(u"SELECT \"from\", \"table\", \"to\" FROM pragma_foreign_key_list(?)"_s,
                                            {tabelle}))
            p.verweise << Verweis{.tabelle = tabelle, .spalte = z[0].toString(), .zieltabelle = z[1].toString(),
                                  .zielspalte = z[2].isNull() ? u"rowid"_s : z[2].toString()};
    }
    return p;
}

std::optional<QString> pruefe(const QString &pfad, const Punkte &punkte)
{
    // The position of a task in this list decides which finding wins.
    std::vector<std::function<void(const PruefVerbindung &)>> aufgaben;
    std::mutex sperre;
    // Of several findings the first in the order of the points is told, whichever thread came upon it first.
    std::map<size_t, QString> befunde;
    std::optional<Fehler> fehler;
    std::atomic<bool> fertig{false};
    const auto melde = [&](const QString &text) {
        const std::lock_guard<std::mutex> halt(sperre);
        befunde.emplace(aktuelleAufgabe, text);
    };
    // The keys are new for every run, drawn from the system generator.
    QRandomGenerator64 zufall(QRandomGenerator::system()->generate64());
    const size_t schluesselA = size_t(zufall.generate64());
    const size_t schluesselB = size_t(zufall.generate64());

    // A large table is read in parts, each on a thread of its own; the sums of the parts add up.
    const int teile = qBound(1, QThread::idealThreadCount(), 8);
    // Each task asks for max(rowid) on its own connection. With max 999 and 4 parts, breite is
    // 250: part 0 runs from the lowest qint64 to 249, then 250–499, 500–749, and part 3 from 750
    // to the highest. The open ends catch negative rowids. An empty table gives 0, so breite is 1.
    const auto bereich = [teile](const PruefVerbindung &v, const QString &tabelle, int teil) {
        qint64 hoechste = 0;
        v.lies(u"SELECT max(rowid) FROM %1"_s.arg(bezeichner(tabelle)), [&](sqlite3_stmt *s) {
            hoechste = sqlite3_column_int64(s, 0);
            return false;
        });
        const qint64 breite = hoechste / teile + 1;
        const qint64 von = teil == 0 ? std::numeric_limits<qint64>::min() : breite * teil;
        const qint64 bis = teil == teile - 1 ? std::numeric_limits<qint64>::max() : breite * (teil + 1) - 1;
        return std::vector<qint64>{von, bis};
    };
    // Slot n × teile + teil belongs to one task alone, so it is written without the lock.
    std::vector<Summen> tabellenSummen(size_t(punkte.indizes.size()) * size_t(teile));
    std::vector<Summen> indexSummen(size_t(punkte.indizes.size()));
    std::vector<std::function<void(const PruefVerbindung &)>> danach;
    for (qsizetype n = 0; n < punkte.indizes.size(); ++n) {
        const Index &i = punkte.indizes[n];
        const int spalten = int(i.spalten.size()) + 1;
        // An index is read whole, in its order; these go first, as they take longest.
        aufgaben.push_back([&, i, n, spalten](const PruefVerbindung &v) {
            Zeilenhash h(schluesselA, schluesselB);
            v.lies(auswahl(i, true), [&](sqlite3_stmt *s) {
                h.nimm(s, spalten, indexSummen[size_t(n)]);
                return !fertig.load();
            });
        });
        for (int teil = 0; teil < teile; ++teil)
            danach.push_back([&, i, n, spalten, teil](const PruefVerbindung &v) {
                Zeilenhash h(schluesselA, schluesselB);
                // A partial index's condition is already in a WHERE, so the range is joined with
                // AND.
                const QString sql = auswahl(i, false) + (i.bedingung.isEmpty() ? u" WHERE "_s : u" AND "_s)
                                    + u"rowid BETWEEN ? AND ?"_s;
                v.lies(sql, [&](sqlite3_stmt *s) {
                    h.nimm(s, spalten, tabellenSummen[size_t(n) * size_t(teile) + size_t(teil)]);
                    return !fertig.load();
                }, bereich(v, i.tabelle, teil));
            });
    }
    for (const Index &i : punkte.indizes) {
        // A row with NULL in any key column is left out, as such rows may repeat in a unique
        // index. The grouping runs through the index itself.
        if (i.eindeutig) {
            aufgaben.push_back([&, i](const PruefVerbindung &v) {
                QStringList spalten, gesetzt;
                for (const QString &s : i.spalten) {
                    spalten << bezeichner(s);
                    gesetzt << bezeichner(s) + u" IS NOT NULL"_s;
                }
                bool doppelt = false;
                v.lies(u"SELECT 1 FROM %1 INDEXED BY %2 WHERE %3 GROUP BY %4 HAVING count(*) > 1 LIMIT 1"_s.arg(
                           bezeichner(i.tabelle), bezeichner(i.name), gesetzt.join(u" AND "_s), spalten.join(u", "_s)),
                       [&](sqlite3_stmt *) {
                           doppelt = true;
                           return false;
                       });
                if (doppelt)
                    melde(u"In der Tabelle „%1“ steht ein Wert zweimal, der nur einmal vorkommen darf (%2)."_s.arg(
                        i.tabelle, i.spalten.join(u", "_s)));
            });
        }
    }

    // The table parts follow the unique checks, so the order is index scans, unique checks, table
    // parts, then foreign keys.
    for (auto &a : danach)
        aufgaben.push_back(std::move(a));
    for (const Verweis &r : punkte.verweise) {
        const auto waise = [&, r](bool gefunden) {
            if (gefunden)
                melde(u"In „korvi.db“ verweist die Tabelle „%1“ auf einen Eintrag von „%2“, den es nicht gibt."_s.arg(
                    r.tabelle, r.zieltabelle));
        };
        // Through an index that begins with the column, each value is looked up once, not once per row; the
        // index itself is checked above.
        const auto index = std::find_if(punkte.indizes.begin(), punkte.indizes.end(), [&r](const Index &i) {
            // Only a whole index whose first column is the key column serves the lookup.
            return i.tabelle == r.tabelle && i.bedingung.isEmpty() && i.spalten.value(0) == r.spalte;
        });
        if (index != punkte.indizes.end()) {
            aufgaben.push_back([&, r, waise, i = *index](const PruefVerbindung &v) {
                bool gefunden = false;
                // Each distinct non-NULL value is looked up once in the target table; one hit is
                // enough.
                v.lies(u"SELECT 1 FROM (SELECT DISTINCT %2 AS wert FROM %1 INDEXED BY %5) AS k WHERE k.wert IS NOT "
                       u"NULL AND NOT EXISTS (SELECT 1 FROM %3 AS z WHERE z.%4 = k.wert) LIMIT 1"_s
                           .arg(bezeichner(r.tabelle), bezeichner(r.spalte), bezeichner(r.zieltabelle),
                                bezeichner(r.zielspalte), bezeichner(i.name)),
                       [&](sqlite3_stmt *) {
                           gefunden = true;
                           return false;
                       });
                waise(gefunden);
            });
            continue;
        }
        // Without such an index, every row of the table is tested, split into the same rowid
        // parts.
        for (int teil = 0; teil < teile; ++teil) {
            aufgaben.push_back([&, r, waise, teil](const PruefVerbindung &v) {
                bool gefunden = false;
                v.lies(u"SELECT 1 FROM %1 AS k WHERE k.rowid BETWEEN ? AND ? AND k.%2 IS NOT NULL AND NOT EXISTS "
                       u"(SELECT 1 FROM %3 AS z WHERE z.%4 = k.%2) LIMIT 1"_s.arg(bezeichner(r.tabelle),
                                                                                 bezeichner(r.spalte),
                                                                                 bezeichner(r.zieltabelle),
                                                                                 bezeichner(r.zielspalte)),
                       [&](sqlite3_stmt *) {
                           gefunden = true;
                           return false;
                       },
                       bereich(v, r.tabelle, teil));
                waise(gefunden);
            });
        }
    }

    // Each thread claims the next unclaimed task; no task runs twice.
    std::atomic<size_t> naechste{0};
    const auto arbeite = [&] {
        try {
            const PruefVerbindung v(pfad);
            // fertig is tested before a task is claimed, so after an error no new task starts.
            for (size_t k; !fertig && (k = naechste++) < aufgaben.size();) {
                aktuelleAufgabe = k;
                aufgaben[k](v);
            }
        } catch (const Fehler &f) {
            const std::lock_guard<std::mutex> halt(sperre);
            if (!fehler)
                fehler = f;
            fertig = true;
        }
    };
    {
        // The caller's thread works too, so at most teile threads run. The jthreads are joined
        // when this block ends, before any result is read. With no tasks, only the caller opens a
        // connection.
        std::vector<std::jthread> helfer;
        for (int k = 1; k < qMin<int>(teile, int(aufgaben.size())); ++k)
            helfer.emplace_back(arbeite);
        arbeite();
    }
    // fertig is only ever set here on error, so past this point every scan has run to its end.
    if (fehler)
        throw *fehler;
    for (qsizetype n = 0; n < punkte.indizes.size(); ++n) {
        Summen tabelle;
        for (int teil = 0; teil < teile; ++teil) {
            const Summen &t = tabellenSummen[size_t(n) * size_t(teile) + size_t(teil)];
            tabelle.anzahl += t.anzahl;
            tabelle.a += t.a;
            // Wrapping sums of the parts add up to those of the whole table.
            tabelle.b += t.b;
        }
        // Told before what the threads found: the points come in this order.
        if (tabelle != indexSummen[size_t(n)])
            befunde.emplace(0, u"Der Index „%1“ passt nicht zu den Zeilen der Tabelle „%2“."_s.arg(
                                   punkte.indizes[n].name, punkte.indizes[n].tabelle));
    }
    if (befunde.empty())
        return std::nullopt;
    // The smallest key is the earliest finding in task order.
    return befunde.begin()->second;
}

} // namespace Inhaltspruefung
