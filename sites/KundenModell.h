#pragma once

#include "Kunde.h"

#include <QAbstractListModel>

// The customers of the customer list, one row each.
class KundenModell : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Rolle { IdRolle = Qt::UserRole + 1, AdresseRolle, TelefonRolle };

    using QAbstractListModel::QAbstractListModel;

    // The same customers in the same order change their rows in place; anything else resets the model.
    void setzeKunden(QList<Kunde> kunden);
    const QList<Kunde> &kunden() const { return m_kunden; }

    int rowCount(const QModelIndex &eltern = {}) const override;
    QVariant data(const QModelIndex &index, int rolle) const override;

private:
    QList<Kunde> m_kunden;
};
