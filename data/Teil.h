#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <compare>
#include <iterator>
#include <optional>
#include <utility>

#include "Werte.h"

// One kind of material or equipment kept in the warehouse (table teile).
struct Teil
{
    std::optional<qint64> id;
    QString kuerzel;
    QString name;
    QString kategorie = QStringLiteral("sonstiges");
    QString beschreibung;
    int bestand = 0;
    std::optional<QString> bild_datei;
    QString created_at;
    bool verbrauch = false;
    QString einheit = QStringLiteral("Stk.");
    double preis_ek = 0;
    double preis_vk = 0;
    int mindestbestand = 0;

    // Throws Fehler when kuerzel, name or kategorie is missing.
    static Teil fromMap(const Zeile &m);
    // The same from the current row of a query, its columns found once per query.
    static const QStringList &spalten();
    static Teil lies(const Sql::Leser &l, const Sql::Stellen &s);
    QVariantMap toMap() const;

    // The price charged on a site: the sales price, or the purchase price when there is none.
    double preisBaustelle() const { return preis_vk > 0 ? preis_vk : preis_ek; }

    bool operator==(const Teil &) const = default;
};

// A part with the units of it out on sites.
struct TeilMitBestand
{
    Teil teil;
    qint64 verbaut = 0;

    qint64 verfuegbar() const { return teil.bestand - verbaut; }
    bool knapp() const { return teil.mindestbestand > 0 && verfuegbar() < teil.mindestbestand; }

    // The part's columns and verbaut.
    static const QStringList &spalten();
    static TeilMitBestand lies(const Sql::Leser &l, const Sql::Stellen &s);

    bool operator==(const TeilMitBestand &) const = default;
};

struct Kategorie
{
    QString schluessel;
    QString label;
};

// The sixteen categories in display order; the position is the category's rank in every part list.
const QList<Kategorie> &kategorien();
QString kategorieLabel(const QString &schluessel);
// Rank of a category key; keys outside the list rank after all of them.
int kategorieRang(const QString &schluessel);

// Compares part codes run by run: digit runs by value, other runs as text, case-insensitive.
int vergleichKuerzel(const QString &a, const QString &b);
// Category rank, then code.
int vergleichTeile(const Teil &a, const Teil &b);
// Positions of the given parts in part order; equal parts keep their order.
QList<qsizetype> teilOrdnung(const QList<const Teil *> &teile);

// Puts any list of records that hold their part in a field `teil` into part order. The records are
// gathered into a new list in that order: each read is independent of the one before, so the reads of records
// lying far apart overlap, and the next ones are asked for ahead of time.
template <typename T>
void sortiereNachTeil(QList<T> &liste)
{
    QList<const Teil *> teile;
    teile.reserve(liste.size());
    for (const T &eintrag : std::as_const(liste))
        teile.append(&eintrag.teil);
    const QList<qsizetype> ordnung = teilOrdnung(teile);
    constexpr qsizetype voraus = 8;
    T *quelle = liste.data();
    QList<T> sortiert;
    sortiert.reserve(liste.size());
    for (qsizetype i = 0; i < ordnung.size(); ++i) {
        if (i + voraus < ordnung.size()) {
            const char *naechster = reinterpret_cast<const char *>(quelle + ordnung[i + voraus]);
            for (std::size_t b = 0; b < sizeof(T); b += 64)
                __builtin_prefetch(naechster + b);
        }
        sortiert.append(std::move(quelle[ordnung[i]]));
    }
    liste = std::move(sortiert);
}

// Header figures of the stock list.
struct Stats
{
    qint64 gesamtBestand = 0;
    qint64 aufBaustellen = 0;
    int aktiveBaustellen = 0;

    qint64 imLager() const { return gesamtBestand - aufBaustellen; }
};

// The whole stock list, in blocks that copies share: a copy costs nothing, and a part changed afterwards
// copies only its own block, not the hundreds of thousands of parts the screens holding a copy still show.
class Teilbestand
{
public:
    Teilbestand() = default;
    explicit Teilbestand(QList<TeilMitBestand> &&liste);

    qsizetype size() const { return m_anzahl; }
    bool isEmpty() const { return m_anzahl == 0; }
    const TeilMitBestand &operator[](qsizetype i) const { return m_bloecke[i >> blockBits][i & blockMaske]; }
    void ersetze(qsizetype i, TeilMitBestand t) { m_bloecke[i >> blockBits][i & blockMaske] = std::move(t); }
    // A flat copy, for the few callers that want one list.
    QList<TeilMitBestand> liste() const;
    // Whether both hold the very same blocks: nothing changed in one that the other does not show.
    bool teilt(const Teilbestand &andere) const
    {
        return m_anzahl == andere.m_anzahl && m_bloecke.constData() == andere.m_bloecke.constData();
    }

    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = TeilMitBestand;
        using difference_type = qsizetype;
        using pointer = const TeilMitBestand *;
        using reference = const TeilMitBestand &;

        const_iterator() = default;
        const_iterator(const Teilbestand *b, qsizetype i) : m_b(b), m_i(i) {}
        reference operator*() const { return (*m_b)[m_i]; }
        pointer operator->() const { return &(*m_b)[m_i]; }
        reference operator[](difference_type n) const { return (*m_b)[m_i + n]; }
        const_iterator &operator++() { ++m_i; return *this; }
        const_iterator operator++(int) { return {m_b, m_i++}; }
        const_iterator &operator--() { --m_i; return *this; }
        const_iterator operator--(int) { return {m_b, m_i--}; }
        const_iterator &operator+=(difference_type n) { m_i += n; return *this; }
        const_iterator &operator-=(difference_type n) { m_i -= n; return *this; }
        friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
        friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
        friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const const_iterator &a, const const_iterator &b) { return a.m_i - b.m_i; }
        friend bool operator==(const const_iterator &a, const const_iterator &b) { return a.m_i == b.m_i; }
        friend auto operator<=>(const const_iterator &a, const const_iterator &b) { return a.m_i <=> b.m_i; }

    private:
        const Teilbestand *m_b = nullptr;
        qsizetype m_i = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_anzahl}; }

private:
    static constexpr int blockBits = 10;
    static constexpr qsizetype blockMaske = (qsizetype(1) << blockBits) - 1;
    QList<QList<TeilMitBestand>> m_bloecke;
    qsizetype m_anzahl = 0;
};

// A selection of the whole stock list without a copy of its parts: the list, shared, and the positions in it
// of the parts selected, in order; every part while `treffer` is none.
struct Bestandsauswahl
{
    Teilbestand alle;
    std::optional<QList<qsizetype>> treffer;

    qsizetype anzahl() const { return treffer ? treffer->size() : alle.size(); }
    const TeilMitBestand &teil(qsizetype i) const { return alle[treffer ? (*treffer)[i] : i]; }
    // Keeps only the selected parts for which `behalten` holds.
    template <typename F>
    void behalte(F behalten)
    {
        QList<qsizetype> bleiben;
        for (qsizetype i = 0; i < anzahl(); ++i)
            if (behalten(teil(i)))
                bleiben.append(treffer ? (*treffer)[i] : i);
        treffer = std::move(bleiben);
    }
};
