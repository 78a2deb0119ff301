#pragma once

#include "Mitarbeiter.h"

#include <QAbstractListModel>

// The employees of the staff list, one row each.
class MitarbeiterModell : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Rolle { IdRolle = Qt::UserRole + 1, UnterzeileRolle, AktivRolle };

    using QAbstractListModel::QAbstractListModel;

    // The same employees in the same order change their rows in place; anything else resets the model.
    void setzeMitarbeiter(QList<Mitarbeiter> liste);

    // "Lohn 18,00 €/h · Rechnung 45,00 €/h · inaktiv", each part only where it applies.
    static QString unterzeile(const Mitarbeiter &m);

    int rowCount(const QModelIndex &eltern = {}) const override;
    QVariant data(const QModelIndex &index, int rolle) const override;

private:
    QList<Mitarbeiter> m_liste;
};
