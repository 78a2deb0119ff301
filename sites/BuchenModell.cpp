#include "BuchenModell.h"

#include "Format.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

BuchenModell::BuchenModell(QObject *parent) : StufenModell(parent) {}

int BuchenModell::summe() const
{
    int s = 0;
    for (const auto &[id, menge] : m_auswahl)
        s += menge;
    return s;
}

int BuchenModell::menge(qint64 teilId) const
{
    for (const auto &[id, menge] : m_auswahl)
        if (id == teilId)
            return menge;
    return 0;
}

bool BuchenModell::setzeTeile(Bestandsauswahl teile) { return _filtere(&teile); }

bool BuchenModell::setzeMenge(qint64 teilId, int menge)
{
    auto it = std::find_if(m_auswahl.begin(), m_auswahl.end(), [teilId](const auto &e) { return e.first == teilId; });
    if (menge == 0) {
        if (it != m_auswahl.end())
            m_auswahl.erase(it);
    } else if (it != m_auswahl.end()) {
        it->second = menge;
    } else {
        m_auswahl.append({teilId, menge});
    }
    // The row's quantity changed, also where the row goes after it.
    const int zeile = zeileVon(teilId);
    if (zeile >= 0 && zeile < m_gezeigt)
        emit dataChanged(index(zeile), index(zeile));
    // A part listed stays listed while chosen or available: the other rows, hundreds of thousands in a
    // large store, need not be looked at.
    if (zeile >= 0 && (menge > 0 || teil(zeile).verfuegbar() >= 1))
        return false;
    return _filtere(nullptr);
}

bool BuchenModell::_filtere(Bestandsauswahl *neu)
{
    // The rows the view has stay those of m_teile and m_zeilen until it is told of the change: it and the
    // accessibility of its rows read them right up to a reset's begin.
    const Bestandsauswahl &teile = neu ? *neu : m_teile;
    QList<int> zeilen;
    QList<qint64> ids;
    zeilen.reserve(teile.anzahl());
    ids.reserve(teile.anzahl());
    for (int i = 0; i < teile.anzahl(); ++i) {
        const TeilMitBestand &t = teile.teil(i);
        const qint64 id = t.teil.id.value_or(0);
        if (t.verfuegbar() >= 1 || menge(id) > 0) {
            zeilen.append(i);
            ids.append(id);
        }
    }
    // Not QList's ==, which compares two empty lists' null data with memcmp.
    if (std::equal(ids.cbegin(), ids.cend(), m_ids.cbegin(), m_ids.cend())) {
        if (neu)
            m_teile = std::move(*neu);
        m_zeilen = std::move(zeilen);
        if (m_gezeigt > 0)
            emit dataChanged(index(0), index(m_gezeigt - 1));
        return false;
    }
    beginResetModel();
    if (neu)
        m_teile = std::move(*neu);
    m_zeilen = std::move(zeilen);
    m_ids = std::move(ids);
    m_gezeigt = qMin(int(m_zeilen.size()), ersteZeilen);
    endResetModel();
    return true;
}

int BuchenModell::zeileVon(qint64 teilId) const { return int(m_ids.indexOf(teilId)); }

Qt::ItemFlags BuchenModell::flags(const QModelIndex &index) const
{
    return index.isValid() && index.row() < m_gezeigt ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QString BuchenModell::untertitel(const TeilMitBestand &t)
{
    QString text = u"%1 %2 verfügbar"_s.arg(t.verfuegbar()).arg(t.teil.einheit);
    const double preis = t.teil.preisBaustelle();
    if (preis > 0)
        text += u" · "_s + formatEuro(preis) + u"/"_s + t.teil.einheit;
    return text;
}

QVariant BuchenModell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_gezeigt)
        return {};
    const TeilMitBestand &t = teil(index.row());
    const qint64 id = t.teil.id.value_or(0);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return u"%1 %2, %3, gewählt %4"_s.arg(t.teil.kuerzel, t.teil.name, untertitel(t), QString::number(menge(id)));
    case Qt::AccessibleDescriptionRole:
        return u"Plus und Minus ändern die Menge"_s;
    case TeilIdRolle:
        return id;
    case KuerzelRolle:
        return t.teil.kuerzel;
    case MengeRolle:
        return menge(id);
    case MaxRolle:
        return t.verfuegbar();
    default:
        return {};
    }
}
