#pragma once

#include "Baustelle.h"

#include <QAbstractListModel>
#include <QList>

// The loaded sites of one status, narrowed by the search text on the client: name, address or
// customer name containing the trimmed text, in any letter case. The search issues no query. The view is
// given the first sites and more whenever it reaches their end: it lays out every row it has, which for
// thousands of cards takes longer than anything else on the tab.
class BaustellenModell : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Rolle { IdRolle = Qt::UserRole + 1 };

    explicit BaustellenModell(QObject *parent = nullptr);

    void setzeListe(const QList<BaustelleInfo> &liste);
    void setzeSuche(const QString &suche);
    bool sucht() const { return !m_suche.isEmpty(); }

    // The rows a view gets at first, after a new list or search.
    static constexpr int ersteZeilen = 200;

    int rowCount(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    // Twice as many rows as before, so that reaching the end of thousands costs a few layouts.
    void fetchMore(const QModelIndex &parent) override;
    // Every site found, also those not given to the view yet.
    int treffer() const { return int(m_sichtbar.size()); }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    const BaustelleInfo &info(int zeile) const;

    // What the card says, for screen readers and as the row's text.
    static QString vorlesetext(const BaustelleInfo &b);

private:
    struct Eintrag
    {
        BaustelleInfo info;
        QString name, adresse, kunde; // in lower case, for the search
    };

    QList<int> _treffer() const;
    void _uebernimm(QList<int> treffer);

    QList<Eintrag> m_alle;
    QList<int> m_sichtbar; // positions in m_alle
    int m_gezeigt = 0;  // the first of them, those the view has
    QString m_suche;
};
