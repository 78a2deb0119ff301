#include "BaustellenModell.h"

#include "Format.h"

using namespace Qt::Literals::StringLiterals;

BaustellenModell::BaustellenModell(QObject *parent) : QAbstractListModel(parent) {}

void BaustellenModell::setzeListe(const QList<BaustelleInfo> &liste)
{
    m_alle.clear();
    m_alle.reserve(liste.size());
    for (const BaustelleInfo &b : liste)
        m_alle.append({b, b.baustelle.name.toLower(), b.baustelle.adresse.toLower(), b.kunde_name.value_or(QString()).toLower()});
    _uebernimm(_treffer());
}

void BaustellenModell::setzeSuche(const QString &suche)
{
    const QString neu = suche.trimmed().toLower();
    if (neu == m_suche)
        return;
    m_suche = neu;
    _uebernimm(_treffer());
}

QList<int> BaustellenModell::_treffer() const
{
    QList<int> treffer;
    treffer.reserve(m_alle.size());
    for (int i = 0; i < m_alle.size(); ++i) {
        const Eintrag &e = m_alle[i];
        if (m_suche.isEmpty() || e.name.contains(m_suche) || e.adresse.contains(m_suche) || e.kunde.contains(m_suche))
            treffer << i;
    }
    return treffer;
}

void BaustellenModell::_uebernimm(QList<int> treffer)
{
    // The same sites in the same order only change their figures: the view keeps its place.
    bool gleich = treffer.size() == m_sichtbar.size();
    if (gleich) {
        for (int i = 0; i < treffer.size() && gleich; ++i)
            gleich = treffer[i] == m_sichtbar[i];
    }
    if (gleich) {
        m_sichtbar = std::move(treffer);
        if (m_gezeigt > 0)
            emit dataChanged(index(0), index(m_gezeigt - 1));
        return;
    }
    beginResetModel();
    m_sichtbar = std::move(treffer);
    m_gezeigt = qMin(int(m_sichtbar.size()), ersteZeilen);
    endResetModel();
}

int BaustellenModell::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_gezeigt; }

bool BaustellenModell::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_gezeigt < m_sichtbar.size();
}

void BaustellenModell::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    const int bis = qMin(int(m_sichtbar.size()), 2 * m_gezeigt);
    beginInsertRows({}, m_gezeigt, bis - 1);
    m_gezeigt = bis;
    endInsertRows();
}

const BaustelleInfo &BaustellenModell::info(int zeile) const { return m_alle[m_sichtbar[zeile]].info; }

QVariant BaustellenModell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_gezeigt)
        return {};
    const BaustelleInfo &b = info(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return vorlesetext(b);
    case IdRolle:
        return QVariant::fromValue(b.baustelle.id.value_or(0));
    default:
        return {};
    }
}

QString BaustellenModell::vorlesetext(const BaustelleInfo &b)
{
    QStringList teile{b.baustelle.name};
    if (!b.baustelle.adresse.isEmpty())
        teile << b.baustelle.adresse;
    if (b.kunde_name)
        teile << *b.kunde_name;
    if (!b.baustelle.aktiv())
        teile << u"abgeschlossen"_s;
    if (b.std > 0)
        teile << formatStunden(b.std);
    if (b.offen > 0)
        teile << formatEuro(b.offen) + u" offen"_s;
    teile << u"%1 Teile"_s.arg(b.teile);
    return teile.join(u", "_s);
}
