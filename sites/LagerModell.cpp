#include "LagerModell.h"

#include "Format.h"

#include <QCoreApplication>
#include <QEvent>

using namespace Qt::Literals::StringLiterals;

namespace {

const QEvent::Type aufraeumen = static_cast<QEvent::Type>(QEvent::registerEventType());

int stellen(qint64 zahl) { return zahl < 0 ? 1 + stellen(-zahl) : zahl < 10 ? 1 : 1 + stellen(zahl / 10); }

// The same part with a tile of the same height: the name's lines depend on the name and on the width
// of the badge, which grows with the digits of the units in store.
bool gleicheHoehe(const TeilMitBestand &a, const TeilMitBestand &b)
{
    return a.teil.id == b.teil.id && a.teil.name == b.teil.name && stellen(a.verfuegbar()) == stellen(b.verfuegbar());
}

} // namespace

LagerModell::LagerModell(QObject *parent) : StufenModell(parent) {}

QList<LagerModell::Zeile> LagerModell::_baueZeilen(const LagerDaten &daten, int knapp)
{
    QList<Zeile> zeilen;
    zeilen.reserve(daten.teile.anzahl() + 20);
    if (daten.stats) {
        zeilen.append({Art::Statistik});
        if (knapp > 0)
            zeilen.append({Art::Knapp});
    }
    const QString *vorher = nullptr;
    for (int i = 0; i < daten.teile.anzahl(); ++i) {
        const QString &kategorie = daten.teile.teil(i).teil.kategorie;
        if (!vorher || *vorher != kategorie)
            zeilen.append({Art::Kopf, i});
        zeilen.append({Art::Teil, i});
        vorher = &kategorie;
    }
    return zeilen;
}

bool LagerModell::setze(LagerDaten daten)
{
    // What the view has stays in m_daten, m_zeilen and m_knapp until it is told of the change: it and the
    // accessibility of its rows read them right up to a reset's begin.
    m_alt = {};
    const LagerDaten &neu = daten;
    const LagerDaten &alt = m_daten;
    int knapp = 0;
    if (neu.stats)
        for (qsizetype i = 0; i < neu.teile.anzahl(); ++i)
            knapp += neu.teile.teil(i).knapp() ? 1 : 0;
    QList<Zeile> zeilen = _baueZeilen(neu, knapp);
    const bool neueAbfrage = neu.abfrage != alt.abfrage;

    // Only the rows the view has count: their number stays, and so does each one's height.
    const int gezeigt = neueAbfrage ? qMin(int(zeilen.size()), ersteZeilen)
                                    : qMin(int(zeilen.size()), qMax(m_gezeigt, ersteZeilen));
    // The same parts as before in the same selection: only the figures can differ.
    const bool dieselben = neu.teile.alle.teilt(alt.teile.alle)
                           && neu.teile.treffer == alt.teile.treffer && zeilen.size() == m_zeilen.size();
    bool gleich = !neueAbfrage && gezeigt == m_gezeigt;
    for (int i = 0; gleich && !dieselben && i < gezeigt; ++i) {
        const Zeile &a = zeilen[i];
        const Zeile &b = m_zeilen[i];
        if (a.art != b.art
            || (a.art == Art::Kopf && neu.teile.teil(a.teil).teil.kategorie != alt.teile.teil(b.teil).teil.kategorie))
            gleich = false;
        else if (a.art == Art::Teil)
            gleich = gleicheHoehe(neu.teile.teil(a.teil), alt.teile.teil(b.teil));
    }
    // Twenty thousand parts take a while to free; the previous load waits until the view has painted the
    // new one (its paint request is posted at this priority too, and before this).
    const auto uebernimm = [&] {
        m_alt = std::exchange(m_daten, std::move(daten));
        m_zeilen = std::move(zeilen);
        m_knapp = knapp;
        QCoreApplication::postEvent(this, new QEvent(aufraeumen), Qt::LowEventPriority);
    };
    if (!gleich) {
        beginResetModel();
        uebernimm();
        m_gezeigt = gezeigt;
        endResetModel();
        return true;
    }

    // Only the rows whose content changed: for a range the view measures every row in it, which over
    // twenty thousand tiles costs more than the whole reload.
    const auto geaendert = [&](qsizetype i) {
        const Zeile &z = zeilen[i];
        switch (z.art) {
        case Art::Statistik:
            return neu.stats->gesamtBestand != alt.stats->gesamtBestand
                   || neu.stats->aufBaustellen != alt.stats->aufBaustellen
                   || neu.stats->aktiveBaustellen != alt.stats->aktiveBaustellen;
        case Art::Knapp:
            return knapp != m_knapp;
        case Art::Kopf:
            return false;
        case Art::Teil:
            break;
        }
        return !dieselben && !(neu.teile.teil(z.teil) == alt.teile.teil(m_zeilen[i].teil));
    };
    QList<std::pair<int, int>> bereiche;
    for (int i = 0; i < gezeigt; ++i) {
        if (!geaendert(i))
            continue;
        if (!bereiche.isEmpty() && bereiche.last().second == i - 1)
            bereiche.last().second = i;
        else
            bereiche.append({i, i});
    }
    uebernimm();
    for (const auto &[von, bis] : std::as_const(bereiche))
        emit dataChanged(index(von), index(bis));
    return false;
}

bool LagerModell::event(QEvent *ereignis)
{
    if (ereignis->type() == aufraeumen) {
        m_alt = {};
        return true;
    }
    return StufenModell::event(ereignis);
}

Qt::ItemFlags LagerModell::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_gezeigt)
        return Qt::NoItemFlags;
    const Art art = m_zeilen[index.row()].art;
    // Tiles and the low-stock card do something when chosen; figures and headers are only read.
    if (art == Art::Teil || art == Art::Knapp)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled;
}

QVariant LagerModell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_gezeigt)
        return {};
    const Zeile &z = m_zeilen[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return _text(index.row());
    case ArtRolle:
        return int(z.art);
    case TeilIdRolle:
        return z.art == Art::Teil ? QVariant(teil(index.row()).teil.id.value_or(0)) : QVariant();
    case KuerzelRolle:
        return z.art == Art::Teil ? QVariant(teil(index.row()).teil.kuerzel) : QVariant();
    case ImLagerRolle:
        return z.art == Art::Teil ? QVariant(teil(index.row()).verfuegbar()) : QVariant();
    case KategorieRolle:
        return z.art == Art::Teil ? QVariant(teil(index.row()).teil.kategorie)
               : z.art == Art::Kopf ? QVariant(kopfKategorie(index.row()))
                                    : QVariant(QString());
    default:
        return {};
    }
}

QString LagerModell::kopfText(const QString &kategorie) { return kategorieLabel(kategorie).toUpper(); }

QString LagerModell::statistikText(const Stats &s)
{
    return u"%1 im Lager, %2 auf Baustellen, %3 %4"_s.arg(s.imLager())
        .arg(s.aufBaustellen)
        .arg(s.aktiveBaustellen)
        .arg(s.aktiveBaustellen == 1 ? u"aktive Baustelle"_s : u"aktive Baustellen"_s);
}

QString LagerModell::knappTitel(int anzahl)
{
    return anzahl == 1 ? u"1 Teil unter Mindestbestand"_s : u"%1 Teile unter Mindestbestand"_s.arg(anzahl);
}

QString LagerModell::zahlenText(const TeilMitBestand &t)
{
    QString text = u"Gesamt %1 · Baustellen %2"_s.arg(t.teil.bestand).arg(t.verbaut);
    const double preis = t.teil.preisBaustelle();
    if (preis > 0)
        text += u" · "_s + formatEuro(preis) + u"/"_s + t.teil.einheit;
    return text;
}

QString LagerModell::_text(int row) const
{
    const Zeile &z = m_zeilen[row];
    switch (z.art) {
    case Art::Statistik:
        return statistikText(*m_daten.stats);
    case Art::Knapp:
        return knappTitel(m_knapp) + u". Antippen zeigt die Nachbestell-Liste"_s;
    case Art::Kopf:
        return kopfText(kopfKategorie(row));
    case Art::Teil:
        break;
    }
    const TeilMitBestand &t = teil(row);
    QStringList teile = {t.teil.name, t.teil.kuerzel};
    if (!t.teil.beschreibung.isEmpty())
        teile << t.teil.beschreibung;
    if (t.knapp())
        teile << u"min. %1"_s.arg(t.teil.mindestbestand);
    teile << zahlenText(t) << u"%1 im Lager"_s.arg(t.verfuegbar());
    return teile.join(u", "_s);
}

QVariant LagerModell::schluessel(int row) const
{
    const Zeile &z = m_zeilen[row];
    switch (z.art) {
    case Art::Statistik:
        return u"statistik"_s;
    case Art::Knapp:
        return u"knapp"_s;
    case Art::Kopf:
        return u"kopf:"_s + kopfKategorie(row);
    case Art::Teil:
        break;
    }
    return teil(row).teil.id.value_or(0);
}

int LagerModell::zeileVon(const QVariant &schluessel) const
{
    const bool istTeil = schluessel.typeId() == QMetaType::LongLong;
    const qint64 id = istTeil ? schluessel.toLongLong() : 0;
    const QString text = istTeil ? QString() : schluessel.toString();
    for (int row = 0; row < m_zeilen.size(); ++row) {
        if ((m_zeilen[row].art == Art::Teil) != istTeil)
            continue;
        if (istTeil ? teil(row).teil.id == id : this->schluessel(row).toString() == text)
            return row;
    }
    return -1;
}
