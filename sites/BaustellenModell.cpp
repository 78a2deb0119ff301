#include "BaustellenModell.h"

#include "Fehler.h"
#include "Format.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace {

// The sites read, by id.
QHash<qint64, const BaustelleInfo *> nachId(const QList<BaustelleInfo> &gelesen)
{
    QHash<qint64, const BaustelleInfo *> n;
    n.reserve(gelesen.size());
    for (const BaustelleInfo &b : gelesen)
        n.insert(b.baustelle.id.value_or(0), &b);
    return n;
}

bool gleicheZeile(const BaustelleInfo &a, const BaustelleInfo &b)
{
    return a.baustelle == b.baustelle && a.kunde_name == b.kunde_name && a.teile == b.teile && a.std == b.std
           && a.offen == b.offen;
}

} // namespace

BaustellenEintrag BaustellenEintrag::aus(const BaustelleInfo &info, bool gezaehlt)
{
    return {info, info.baustelle.name.toLower(), info.baustelle.adresse.toLower(),
            info.kunde_name.value_or(QString()).toLower(), gezaehlt};
}

void BaustellenEintrag::zaehle(const BaustelleInfo &gelesen)
{
    info.teile = gelesen.teile;
    info.std = gelesen.std;
    info.offen = gelesen.offen;
    gezaehlt = true;
}

BaustellenModell::BaustellenModell(QObject *parent) : StufenModell(parent) {}

void BaustellenModell::setzeListe(const QList<BaustelleInfo> &liste)
{
    QList<BaustellenEintrag> eintraege;
    eintraege.reserve(liste.size());
    for (const BaustelleInfo &b : liste)
        eintraege.append(BaustellenEintrag::aus(b));
    setzeListe(std::move(eintraege));
}

void BaustellenModell::setzeListe(QList<BaustellenEintrag> eintraege)
{
    // Without a counter every site counts as counted.
    if (!m_zaehler)
        for (BaustellenEintrag &e : eintraege)
            e.gezaehlt = true;
    _uebernimm(&eintraege);
}

void BaustellenModell::frische(const QList<BaustelleInfo> &gelesen)
{
    const QHash<qint64, const BaustelleInfo *> neuVon = nachId(gelesen);
    QList<bool> geaendert(m_gezeigt, false);
    for (int i = 0; i < m_gezeigt; ++i) {
        BaustellenEintrag &e = m_alle[m_sichtbar[i]];
        const BaustelleInfo &alt = e.info;
        const BaustelleInfo *neu = neuVon.value(alt.baustelle.id.value_or(0));
        // A site renamed, moved to the other status or given another customer may change the hits or
        // their order.
        if (!neu || neu->baustelle != alt.baustelle || neu->kunde_name != alt.kunde_name || gleicheZeile(*neu, alt))
            continue;
        e.zaehle(*neu);
        geaendert[i] = true;
    }
    _meldeGeaendert([&geaendert](int zeile) { return geaendert[zeile]; });
}

void BaustellenModell::setzeSuche(const QString &suche)
{
    const QString neu = suche.trimmed().toLower();
    if (neu == m_suche)
        return;
    m_suche = neu;
    _uebernimm(nullptr);
}

QList<int> BaustellenModell::_treffer(const QList<BaustellenEintrag> &alle) const
{
    QList<int> treffer;
    treffer.reserve(alle.size());
    for (int i = 0; i < alle.size(); ++i) {
        const BaustellenEintrag &e = alle[i];
        if (m_suche.isEmpty() || e.name.contains(m_suche) || e.adresse.contains(m_suche) || e.kunde.contains(m_suche))
            treffer << i;
    }
    return treffer;
}

void BaustellenModell::_uebernimm(QList<BaustellenEintrag> *neu)
{
    // The rows the view has stay those of m_alle and m_sichtbar until the view is told of the change: it
    // and the accessibility of its rows read them right up to a reset's begin.
    QList<BaustellenEintrag> &alle = neu ? *neu : m_alle;
    QList<int> treffer = _treffer(alle);
    // The same sites in the same order: the view keeps its place, and only rows that changed are
    // painted anew.
    bool gleich = treffer.size() == m_sichtbar.size();
    for (int i = 0; i < treffer.size() && gleich; ++i)
        gleich = alle[treffer[i]].info.baustelle.id == m_alle[m_sichtbar[i]].info.baustelle.id;
    // Counts only sites the view has not been given: theirs are counted, so what it reads stays as it is.
    const int gezeigt = _zaehle(alle, treffer, gleich ? m_gezeigt : qMin(int(treffer.size()), ersteZeilen));
    if (gleich && gezeigt == m_gezeigt) {
        QList<bool> geaendert(m_gezeigt, false);
        for (int i = 0; i < m_gezeigt; ++i)
            geaendert[i] = !gleicheZeile(alle[treffer[i]].info, info(i));
        if (neu)
            m_alle = std::move(*neu);
        m_sichtbar = std::move(treffer);
        _meldeGeaendert([&geaendert](int zeile) { return geaendert[zeile]; });
        return;
    }
    beginResetModel();
    if (neu)
        m_alle = std::move(*neu);
    m_sichtbar = std::move(treffer);
    m_gezeigt = gezeigt;
    endResetModel();
}

void BaustellenModell::_meldeGeaendert(const std::function<bool(int zeile)> &geaendert)
{
    for (int von = 0; von < m_gezeigt;) {
        if (!geaendert(von)) {
            ++von;
            continue;
        }
        int bis = von + 1;
        while (bis < m_gezeigt && geaendert(bis))
            ++bis;
        emit dataChanged(index(von), index(bis - 1));
        von = bis;
    }
}

int BaustellenModell::_zaehle(QList<BaustellenEintrag> &alle, const QList<int> &treffer, int bis)
{
    QList<qint64> ids;
    for (int i = 0; i < bis; ++i)
        if (const BaustellenEintrag &e = alle[treffer[i]]; !e.gezaehlt)
            ids << e.info.baustelle.id.value_or(0);
    if (ids.isEmpty() || !m_zaehler)
        return bis;
    QList<BaustelleInfo> gelesen;
    try {
        gelesen = m_zaehler(ids);
    } catch (const Fehler &) {
        // A view gets no row without its figures; it asks again when it reaches the end.
        int gezaehlt = 0;
        while (gezaehlt < bis && alle[treffer[gezaehlt]].gezaehlt)
            ++gezaehlt;
        return gezaehlt;
    }
    const QHash<qint64, const BaustelleInfo *> neuVon = nachId(gelesen);
    for (int i = 0; i < bis; ++i) {
        BaustellenEintrag &e = alle[treffer[i]];
        if (e.gezaehlt)
            continue;
        // A site deleted meanwhile keeps 0; the store's change notice brings a new list.
        if (const BaustelleInfo *b = neuVon.value(e.info.baustelle.id.value_or(0)))
            e.zaehle(*b);
        e.gezaehlt = true;
    }
    return bis;
}

QList<qint64> BaustellenModell::gegebeneIds() const
{
    QList<qint64> ids;
    ids.reserve(m_gezeigt);
    for (int i = 0; i < m_gezeigt; ++i)
        ids << m_alle[m_sichtbar[i]].info.baustelle.id.value_or(0);
    return ids;
}

void BaustellenModell::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    zeigeBis(_zaehle(m_alle, m_sichtbar, qMin(int(m_sichtbar.size()), 2 * m_gezeigt)) - 1);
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
