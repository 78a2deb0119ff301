#pragma once

#include "Teil.h"

#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <optional>

struct sqlite3;

// The last whole stock list, kept between reads, so a list of many thousand parts is not read and sorted
// again after a write that touched a few. The engine names every row that a statement on the store's
// connection inserts, changes or deletes; the next read brings exactly the parts those rows concern up to
// date with one query. A change it cannot trace to its parts (a booking deleted or changed, a site deleted,
// a commit through another connection) drops the copy, as does every new connection; the next read is then
// a whole one.
class BestandKopie
{
public:
    // The store's copy: the store has one connection at a time.
    static BestandKopie &store();

    BestandKopie() = default;
    BestandKopie(const BestandKopie &) = delete;
    BestandKopie &operator=(const BestandKopie &) = delete;
    ~BestandKopie();

    // Watches a newly opened connection, or none; what was kept of the one before is dropped.
    void beobachte(sqlite3 *db);
    void verwirf();

    // Every part with its stock, in part order (ties by id, as a fresh read yields them).
    const QList<TeilMitBestand> &liste(const QSqlDatabase &db);

    struct Summen
    {
        qint64 bestand = 0;  // over every part
        qint64 buchungen = 0;  // over every booking
    };
    // The totals of the list brought up to date; the bookings' sum is read once with the list and then
    // follows the bookings written.
    Summen summen(const QSqlDatabase &db);

    // The stock query, narrowed by a condition on the part row `t`; unsorted.
    static QList<TeilMitBestand> lies(const QSqlDatabase &db, const QString &bedingung = {},
                                      const QVariantList &args = {});

private:
    static void _vermerke(void *selbst, int art, const char *datenbank, const char *tabelle, long long zeile);
    void _bringeAufStand(const QSqlDatabase &db);

    sqlite3 *m_db = nullptr;
    // Changes only when another connection (another program, too) commits to the file.
    qint64 m_version = -1;
    std::optional<QList<TeilMitBestand>> m_liste;
    QSet<qint64> m_teile;
    QSet<qint64> m_buchungen;
    std::optional<qint64> m_summeBuchungen;
};
