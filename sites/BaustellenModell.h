#pragma once

#include "Baustelle.h"

#include <QAbstractListModel>
#include <QList>

// The loaded sites of one status, narrowed by the search text on the client: name, address or
// customer name containing the trimmed text, in any letter case. The search issues no query.
class BaustellenModell : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Rolle { IdRolle = Qt::UserRole + 1 };

    explicit BaustellenModell(QObject *parent = nullptr);

    void setzeListe(const QList<BaustelleInfo> &liste);
    void setzeSuche(const QString &suche);
    bool sucht() const { return !m_suche.isEmpty(); }

    int rowCount(const QModelIndex &parent = {}) const override;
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
    QString m_suche;
};
