/*
 * A list model over a `QList` of employees, one row each, in list order. `data` serves the name,
 * an accessible text, the id, the wage line and the active flag by role. `setzeMitarbeiter`
 * updates rows in place or resets the whole model.
 */
#include "MitarbeiterModell.h"

#include "Format.h"

using namespace Qt::Literals::StringLiterals;

void MitarbeiterModell::setzeMitarbeiter(QList<Mitarbeiter> liste)
{
    // The four-iterator `std::equal` also compares lengths, so an added or removed employee makes
    // this false. Two empty lists compare equal.
    const bool gleicheZeilen = std::equal(liste.cbegin(), liste.cend(), m_liste.cbegin(), m_liste.cend(),
                                          [](const Mitarbeiter &a, const Mitarbeiter &b) { return a.id == b.id; });
    if (gleicheZeilen) {
        m_liste = std::move(liste);
        // An empty list has no rows to signal, and `index(-1)` would be invalid.
        if (!m_liste.isEmpty())
            emit dataChanged(index(0), index(int(m_liste.size()) - 1));
        return;
    }
    beginResetModel();
    m_liste = std::move(liste);
    endResetModel();
}

QString MitarbeiterModell::unterzeile(const Mitarbeiter &m)
{
    QStringList teile{u"Lohn "_s + formatEuro(m.stundenlohn) + u"/h"_s};
    if (m.verrechnungssatz > 0)
        teile << u"Rechnung "_s + formatEuro(m.verrechnungssatz) + u"/h"_s;
    if (!m.aktiv)
        teile << u"inaktiv"_s;
    return teile.join(u" · "_s);
}

int MitarbeiterModell::rowCount(const QModelIndex &eltern) const { return eltern.isValid() ? 0 : int(m_liste.size()); }

QVariant MitarbeiterModell::data(const QModelIndex &index, int rolle) const
{
    if (!index.isValid() || index.row() >= m_liste.size())
        return {};
    const Mitarbeiter &m = m_liste[index.row()];
    switch (rolle) {
    case Qt::DisplayRole:
        return m.name;
    case Qt::AccessibleTextRole:
        return m.name + u", "_s + unterzeile(m);
    case IdRolle:
        // An employee without an id reports 0, which the list screen's `_oeffne` ignores.
        return m.id.value_or(0);
    case UnterzeileRolle:
        return unterzeile(m);
    case AktivRolle:
        return m.aktiv;
    default:
        return {};
    }
}
