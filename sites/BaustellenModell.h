#pragma once

#include "Baustelle.h"

#include "StufenModell.h"

#include <QList>
#include <functional>

// A site of the list with the texts its search looks at, in lower case. Made where the list is read, so
// that thousands of them cost the window nothing. `gezaehlt`: its figures are read (else they hold 0).
struct BaustellenEintrag
{
    BaustelleInfo info;
    QString name, adresse, kunde;
    bool gezaehlt = true;

    static BaustellenEintrag aus(const BaustelleInfo &info, bool gezaehlt = true);
    // Takes the figures of a read of its site; name and address stay those the search looks at.
    void zaehle(const BaustelleInfo &gelesen);
};

// What the site list reads at once: every site of one status in its order.
struct BaustellenStand
{
    QList<BaustellenEintrag> eintraege;
};

// The loaded sites of one status, narrowed by the search text on the client: name, address or
// customer name containing the trimmed text, in any letter case. The search issues no query. The view is
// given the sites in steps. The figures of a site are summed from
// thousands of bookings, so a list may come with only some of them counted: the others are counted when
// the view gets their rows.
class BaustellenModell : public StufenModell
{
    Q_OBJECT

public:
    enum Rolle { IdRolle = Qt::UserRole + 1 };

    explicit BaustellenModell(QObject *parent = nullptr);

    // Reads the named sites with their figures (as Repo::baustellenMitZahlen), for rows the view gets.
    using Zaehler = std::function<QList<BaustelleInfo>(const QList<qint64> &ids)>;
    void setzeZaehler(Zaehler zaehler) { m_zaehler = std::move(zaehler); }

    // A list with every site counted.
    void setzeListe(const QList<BaustelleInfo> &liste);
    // A new list; rows that stay the same sites in the same place keep the view where it is, and only
    // those whose texts or figures changed are announced.
    void setzeListe(QList<BaustellenEintrag> eintraege);
    // Newer figures of sites the view has, read anew by id: put in place where the site is otherwise
    // unchanged (anything else waits for the next whole list).
    void frische(const QList<BaustelleInfo> &gelesen);
    void setzeSuche(const QString &suche);
    bool sucht() const { return !m_suche.isEmpty(); }

    // The rows a view gets at first, after a new list or search.
    static constexpr int ersteZeilen = 200;

    // Twice as many rows as before, their figures counted first.
    void fetchMore(const QModelIndex &parent) override;
    // Every site found, also those not given to the view yet.
    int treffer() const { return int(m_sichtbar.size()); }
    int alleZeilen() const override { return treffer(); }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    const BaustelleInfo &info(int zeile) const;
    // The sites whose rows the view has, for the next read to count them at once.
    QList<qint64> gegebeneIds() const;

    // What the card says, for screen readers and as the row's text.
    static QString vorlesetext(const BaustelleInfo &b);

private:
    QList<int> _treffer(const QList<BaustellenEintrag> &alle) const;
    // Takes the entries `neu` (nullptr: keeps those there are) with the hits of the search in them.
    void _uebernimm(QList<BaustellenEintrag> *neu);
    // Counts the first `bis` of the hits in `alle` where not counted yet; how many of them a view can be
    // given.
    int _zaehle(QList<BaustellenEintrag> &alle, const QList<int> &treffer, int bis);
    // Tells the view of the given rows whose `geaendert` holds, in runs of neighbours.
    void _meldeGeaendert(const std::function<bool(int zeile)> &geaendert);

    QList<BaustellenEintrag> m_alle;
    QList<int> m_sichtbar; // positions in m_alle
    QString m_suche;
    Zaehler m_zaehler;
};
