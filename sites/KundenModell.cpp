/*
 * Holds the customer list and serves it to the list view through its roles.
 */
#include "KundenModell.h"

using namespace Qt::Literals::StringLiterals;

void KundenModell::setzeKunden(QList<Kunde> kunden)
{
    // The four-iterator std::equal also compares lengths, so only the same ids in the same order
    // count as equal. In that case rows change in place, keeping selection and scroll position. A
    // customer added, removed or moved resets the model.
    const bool gleicheZeilen = std::equal(kunden.cbegin(), kunden.cend(), m_kunden.cbegin(), m_kunden.cend(),
                                          [](const Kunde &a, const Kunde &b) { return a.id == b.id; });
    if (gleicheZeilen) {
        m_kunden = std::move(kunden);
        if (!m_kunden.isEmpty())
            emit dataChanged(index(0), index(int(m_kunden.size()) - 1));
        return;
    }
    beginResetModel();
    m_kunden = std::move(kunden);
    endResetModel();
}

int KundenModell::rowCount(const QModelIndex &eltern) const { return eltern.isValid() ? 0 : int(m_kunden.size()); }

QVariant KundenModell::data(const QModelIndex &index, int rolle) const
{
    if (!index.isValid() || index.row() >= m_kunden.size())
        return {};
    const Kunde &k = m_kunden[index.row()];
    switch (rolle) {
    case Qt::DisplayRole:
        return k.name;
    // Read out as "name, address, Telefon number", leaving out the empty parts.
    case Qt::AccessibleTextRole: {
        QStringList teile{k.name};
        if (const QString adresse = k.adresseKomplett(); !adresse.isEmpty())
            teile << adresse;
        if (!k.telefon.isEmpty())
            teile << u"Telefon "_s + k.telefon;
        return teile.join(u", "_s);
    }
    case IdRolle:
        // 0 for a customer without an id.
        return k.id.value_or(0);
    case AdresseRolle:
        return k.adresseKomplett();
    case TelefonRolle:
        return k.telefon;
    default:
        return {};
    }
}
