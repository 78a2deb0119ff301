#pragma once

#include "Geld.h"
#include "Teil.h"

#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <optional>
#include <vector>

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
    const Teilbestand &liste(const QSqlDatabase &db);

    // Whether liste() would answer from the kept copy, with at most a few parts read again.
    bool aktuell(const QSqlDatabase &db);
    // What the kept copy has seen of the database: a whole list read elsewhere is taken over only when
    // this has not moved since its read began.
    struct Stand
    {
        qint64 aenderungen = 0;
        qint64 version = -1;
        bool operator==(const Stand &) const = default;
    };
    Stand stand(const QSqlDatabase &db);
    // The codes and names of a list in one text, searched instead of the parts themselves: a search then
    // reads one block of memory, not three scattered places per part. Each part's code and name follow each
    // other, cut at a first NUL as the engine reads them, joined by a NUL, the letters A to Z in lower case;
    // ende[i] is where part i's stretch ends.
    struct Suchtext
    {
        QString text;
        std::vector<qsizetype> ende;
    };
    static Suchtext suchtext(const Teilbestand &liste);

    // The whole list with its search text and the bookings' sum, read on any connection, sorted as liste()
    // keeps it.
    struct Ganze
    {
        Teilbestand liste;
        Suchtext suche;
        qint64 summeBuchungen = 0;
    };
    static Ganze liesGanz(const QSqlDatabase &db);
    // Keeps a list read elsewhere when the database is still at `vorher`; false (and nothing kept) else.
    bool uebernimm(Ganze ganze, const Stand &vorher, const QSqlDatabase &db);

    // The positions in the list liste() last returned of the parts of the category (any when none) whose
    // code or name the database's LIKE with "%" + text + "%" finds (every part for an empty text), in order.
    std::vector<qsizetype> treffer(const std::optional<QString> &kategorie, const QString &text);

    struct Summen
    {
        qint64 bestand = 0;  // over every part
        qint64 buchungen = 0;  // over every booking
    };
    // The totals of the list brought up to date; the bookings' sum is read once with the list and then
    // follows the bookings written.
    Summen summen(const QSqlDatabase &db);

    // The stock's value at purchase price in cents: every part's units, those on sites included, × its price
    // as typed, summed exact and rounded once. lagerwert() sums the list brought up to date, liesLagerwert the
    // parts on any connection. Throw Fehler for a price no amount can hold.
    qint64 lagerwert(const QSqlDatabase &db);
    static qint64 liesLagerwert(const QSqlDatabase &db);
    // The same over a list taken from liste(), on any thread; the value summed before when there is one.
    static qint64 lagerwert(const Teilbestand &liste);
    std::optional<qint64> gemerkterLagerwert() const;
    // The short parts of such a list, in its order.
    static QList<TeilMitBestand> knappe(const Teilbestand &liste);

    // The stock query, narrowed by a condition on the part row `t`; unsorted.
    static QList<TeilMitBestand> lies(const QSqlDatabase &db, const QString &bedingung = {},
                                      const QVariantList &args = {});
    // The short parts (knapp), unsorted; only they are built.
    static QList<TeilMitBestand> knappe(const QSqlDatabase &db);

private:
    static void _vermerke(void *selbst, int art, const char *datenbank, const char *tabelle, long long zeile);
    void _bringeAufStand(const QSqlDatabase &db);
    bool _ersetzeAnOrt(QList<TeilMitBestand> &neu, const QSet<qint64> &ids);

    sqlite3 *m_db = nullptr;
    // Changes only when another connection (another program, too) commits to the file.
    qint64 m_version = -1;
    // Every change of the parts, bookings or sites through the watched connection, kept or not.
    qint64 m_aenderungen = 0;
    std::optional<Teilbestand> m_liste;
    QSet<qint64> m_teile;
    QSet<qint64> m_buchungen;
    std::optional<qint64> m_summeBuchungen;
    // The kept list's units and stock value, summed once and then following the parts changed in place.
    std::optional<qint64> m_summeBestand;
    std::optional<Geld::Summe> m_lagerwert;
    // The kept list's search text, made with the list and brought up to date with it: the stretches of the
    // parts a change did not touch are taken over, only the touched ones are made anew.
    Suchtext m_suche;
};
