#include "BestandKopie.h"

#include "Fehler.h"
#include "Geld.h"
#include "LikeMuster.h"
#include "Sql.h"

#include <QHash>
#include <algorithm>
#include <sqlite3.h>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The units out on sites are summed per part from the bookings' index, so a narrowed read sums only what
// it finds.
const QString teileSql = u"SELECT t.*, (SELECT COALESCE(SUM(menge), 0) FROM buchungen WHERE teil_id = t.id) "
                         u"AS verbaut FROM teile t"_s;

// Beyond this many changed rows one whole read costs less than a long list of ids.
constexpr qsizetype hoechstensEinzeln = 500;

QString platzhalter(qsizetype n)
{
    QString text;
    text.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i)
        text += i == 0 ? u"?"_s : u",?"_s;
    return text;
}

template <typename Menge>
QVariantList werte(const Menge &ids)
{
    QVariantList args;
    args.reserve(ids.size());
    for (const qint64 id : ids)
        args << id;
    return args;
}

// Part order, and among parts equal in it the order of the ids, in which a whole read yields them.
bool vorher(const TeilMitBestand &a, const TeilMitBestand &b)
{
    const int c = vergleichTeile(a.teil, b.teil);
    return c != 0 ? c < 0 : a.teil.id < b.teil.id;
}

// The text as the engine compares it for LIKE: up to a first NUL, the letters A to Z as a to z.
void haengeGefaltetAn(QString &ziel, QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0)
            return;
        ziel.append(QChar(u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u));
    }
}

// A part's stretch of the search text: its code and name joined by a NUL, as the engine compares them.
void haengeAn(QString &ziel, const TeilMitBestand &t)
{
    haengeGefaltetAn(ziel, t.teil.kuerzel);
    ziel.append(QChar(u'\0'));
    haengeGefaltetAn(ziel, t.teil.name);
}

// Whether "%" + text + "%" asks no more than for the text somewhere: without wildcards, and without a NUL
// (which ends the pattern) or a surrogate (whose half must not match half a character).
bool nurTeiltext(QStringView text)
{
    for (const QChar c : text)
        if (c == u'%' || c == u'_' || c.unicode() == 0 || c.isSurrogate())
            return false;
    return true;
}

} // namespace

BestandKopie &BestandKopie::store()
{
    static BestandKopie kopie;
    return kopie;
}

BestandKopie::~BestandKopie() = default;

void BestandKopie::beobachte(sqlite3 *db)
{
    if (m_db && m_db != db)
        sqlite3_update_hook(m_db, nullptr, nullptr);
    m_db = db;
    if (db)
        sqlite3_update_hook(db, &BestandKopie::_vermerke, this);
    ++m_aenderungen;
    verwirf();
}

void BestandKopie::verwirf()
{
    m_suche = {};
    m_liste.reset();
    m_summeBuchungen.reset();
    m_summeBestand.reset();
    m_lagerwert.reset();
    m_teile.clear();
    m_buchungen.clear();
}

void BestandKopie::_vermerke(void *selbst, int art, const char *datenbank, const char *tabelle, long long zeile)
{
    auto *kopie = static_cast<BestandKopie *>(selbst);
    if (qstrcmp(datenbank, "main") != 0)
        return;
    if (qstrcmp(tabelle, "teile") == 0 || qstrcmp(tabelle, "buchungen") == 0 || qstrcmp(tabelle, "baustellen") == 0)
        ++kopie->m_aenderungen;
    if (!kopie->m_liste)
        return;
    if (qstrcmp(tabelle, "teile") == 0) {
        kopie->m_teile.insert(zeile);
    } else if (qstrcmp(tabelle, "buchungen") == 0) {
        // A deleted or changed booking no longer tells which part it counted for.
        if (art == SQLITE_INSERT)
            kopie->m_buchungen.insert(zeile);
        else
            kopie->verwirf();
    } else if (qstrcmp(tabelle, "baustellen") == 0 && art == SQLITE_DELETE) {
        // Its bookings go with it.
        kopie->verwirf();
    }
}

const Teilbestand &BestandKopie::liste(const QSqlDatabase &db)
{
    const qint64 version = Sql::wert(db, u"PRAGMA data_version"_s).toLongLong();
    if (std::exchange(m_version, version) != version
        || (m_liste && m_teile.size() + m_buchungen.size() > hoechstensEinzeln))
        verwirf();
    if (m_liste) {
        if (!m_teile.isEmpty() || !m_buchungen.isEmpty())
            _bringeAufStand(db);
        return *m_liste;
    }
    QList<TeilMitBestand> alle = lies(db);
    sortiereNachTeil(alle);
    m_liste = Teilbestand(std::move(alle));
    m_suche = suchtext(*m_liste);
    m_teile.clear();
    m_buchungen.clear();
    return *m_liste;
}

bool BestandKopie::aktuell(const QSqlDatabase &db)
{
    return m_liste && Sql::wert(db, u"PRAGMA data_version"_s).toLongLong() == m_version
           && m_teile.size() + m_buchungen.size() <= hoechstensEinzeln;
}

BestandKopie::Stand BestandKopie::stand(const QSqlDatabase &db)
{
    return {m_aenderungen, Sql::wert(db, u"PRAGMA data_version"_s).toLongLong()};
}

BestandKopie::Ganze BestandKopie::liesGanz(const QSqlDatabase &db)
{
    Ganze g;
    QList<TeilMitBestand> liste = lies(db);
    sortiereNachTeil(liste);
    g.liste = Teilbestand(std::move(liste));
    g.suche = suchtext(g.liste);
    g.summeBuchungen = Sql::wert(db, u"SELECT COALESCE(SUM(menge), 0) FROM buchungen"_s).toLongLong();
    return g;
}

bool BestandKopie::uebernimm(Ganze ganze, const Stand &vorher, const QSqlDatabase &db)
{
    if (stand(db) != vorher)
        return false;
    verwirf();
    m_version = vorher.version;
    m_liste = std::move(ganze.liste);
    m_suche = std::move(ganze.suche);
    m_summeBuchungen = ganze.summeBuchungen;
    return true;
}

BestandKopie::Summen BestandKopie::summen(const QSqlDatabase &db)
{
    Summen s;
    const Teilbestand &alle = liste(db);
    if (!m_summeBestand) {
        qint64 bestand = 0;
        for (const TeilMitBestand &t : alle)
            bestand += t.teil.bestand;
        m_summeBestand = bestand;
    }
    s.bestand = *m_summeBestand;
    if (!m_summeBuchungen)
        m_summeBuchungen = Sql::wert(db, u"SELECT COALESCE(SUM(menge), 0) FROM buchungen"_s).toLongLong();
    s.buchungen = *m_summeBuchungen;
    return s;
}

qint64 BestandKopie::lagerwert(const QSqlDatabase &db)
{
    const Teilbestand &alle = liste(db);
    if (!m_lagerwert) {
        Geld::Summe summe;
        for (const TeilMitBestand &t : alle)
            summe.addiere(t.teil.bestand, Geld::Dezimal::aus(t.teil.preis_ek));
        m_lagerwert = summe;
    }
    return m_lagerwert->cent();
}

qint64 BestandKopie::lagerwert(const Teilbestand &liste)
{
    Geld::Summe summe;
    for (const TeilMitBestand &t : liste)
        summe.addiere(t.teil.bestand, Geld::Dezimal::aus(t.teil.preis_ek));
    return summe.cent();
}

std::optional<qint64> BestandKopie::gemerkterLagerwert() const
{
    return m_lagerwert ? std::optional<qint64>(m_lagerwert->cent()) : std::nullopt;
}

QList<TeilMitBestand> BestandKopie::knappe(const Teilbestand &liste)
{
    QList<TeilMitBestand> kurz;
    for (const TeilMitBestand &t : liste)
        if (t.knapp())
            kurz.append(t);
    return kurz;
}

qint64 BestandKopie::liesLagerwert(const QSqlDatabase &db)
{
    // Read as a part is, so both sums see the same figures.
    static const QStringList spalten{u"bestand"_s, u"preis_ek"_s};
    Geld::Summe summe;
    Sql::Leser l(db, u"SELECT bestand, preis_ek FROM teile"_s);
    const Sql::Stellen stellen(l, spalten);
    while (l.next()) {
        const Sql::NachStelle z(l, stellen);
        summe.addiere(z.ganz(0), Geld::Dezimal::aus(z.zahl(1)));
    }
    return summe.cent();
}

void BestandKopie::_bringeAufStand(const QSqlDatabase &db)
{
    try {
        QSet<qint64> ids = std::exchange(m_teile, {});
        const QSet<qint64> buchungen = std::exchange(m_buchungen, {});
        if (!buchungen.isEmpty()) {
            // A booking inserted and rolled back is not found, and so counts nowhere.
            Sql::Leser l(db, u"SELECT teil_id, menge FROM buchungen WHERE id IN (%1)"_s.arg(platzhalter(buchungen.size())),
                         werte(buchungen));
            while (l.next()) {
                ids.insert(l.ganzzahl(0));
                if (m_summeBuchungen)
                    *m_summeBuchungen += l.ganzzahl(1);
            }
        }
        QList<TeilMitBestand> neu = lies(db, u"t.id IN (%1)"_s.arg(platzhalter(ids.size())), werte(ids));
        if (_ersetzeAnOrt(neu, ids))
            return;
        // A part added, deleted or moved in the order: the list is laid out anew.
        m_summeBestand.reset();
        m_lagerwert.reset();
        QList<TeilMitBestand> liste = m_liste->liste();
        const auto beruehrt = [&ids](const TeilMitBestand &t) { return t.teil.id && ids.contains(*t.teil.id); };
        // The untouched parts keep their order, and so do their stretches of the search text.
        std::vector<bool> vorherBeruehrt;
        vorherBeruehrt.reserve(std::size_t(liste.size()));
        for (const TeilMitBestand &t : std::as_const(liste))
            vorherBeruehrt.push_back(beruehrt(t));
        const bool suchtextPasst = m_suche.ende.size() == vorherBeruehrt.size();
        liste.removeIf(beruehrt);
        for (TeilMitBestand &t : neu)
            liste.insert(std::upper_bound(liste.begin(), liste.end(), t, vorher), std::move(t));
        m_liste = Teilbestand(std::move(liste));
        if (!suchtextPasst) {
            m_suche = suchtext(*m_liste);
            return;
        }
        Suchtext suche;
        suche.text.reserve(m_suche.text.size() + 64 * neu.size());
        suche.ende.reserve(std::size_t(m_liste->size()));
        std::size_t alt = 0;
        qsizetype altAnfang = 0;
        for (const TeilMitBestand &t : std::as_const(*m_liste)) {
            if (beruehrt(t)) {
                haengeAn(suche.text, t);
            } else {
                for (; vorherBeruehrt[alt]; ++alt)
                    altAnfang = m_suche.ende[alt];
                const qsizetype altEnde = m_suche.ende[alt];
                suche.text.append(QStringView(m_suche.text).sliced(altAnfang, altEnde - altAnfang));
                altAnfang = altEnde;
                ++alt;
            }
            suche.ende.push_back(suche.text.size());
        }
        m_suche = std::move(suche);
    } catch (...) {
        verwirf();
        throw;
    }
}

// The usual change, a booking or an edit that leaves a part where it stands in the order, touches no block
// but the parts' own: the holders of the list before keep theirs.
bool BestandKopie::_ersetzeAnOrt(QList<TeilMitBestand> &neu, const QSet<qint64> &ids)
{
    Teilbestand &liste = *m_liste;
    if (neu.size() != ids.size())
        return false;
    QHash<qint64, qsizetype> neuVon;
    for (qsizetype i = 0; i < neu.size(); ++i)
        neuVon.insert(neu[i].teil.id.value_or(0), i);
    // Where each part stands now, with its new row.
    std::vector<std::pair<qsizetype, qsizetype>> stellen;
    for (qsizetype i = 0; i < liste.size() && stellen.size() < std::size_t(neu.size()); ++i)
        if (const std::optional<qint64> &id = liste[i].teil.id; id && ids.contains(*id))
            stellen.emplace_back(i, neuVon.value(*id, -1));
    if (stellen.size() != std::size_t(neu.size()))
        return false;
    const auto wert = [&](qsizetype i) -> const TeilMitBestand & {
        const auto s = std::lower_bound(stellen.begin(), stellen.end(), std::pair<qsizetype, qsizetype>(i, -1));
        return s != stellen.end() && s->first == i ? neu[s->second] : liste[i];
    };
    // The list was in order, so it stays in order when each new row keeps it with its neighbours.
    for (const auto &[i, n] : stellen)
        if ((i > 0 && !vorher(wert(i - 1), wert(i))) || (i + 1 < liste.size() && !vorher(wert(i), wert(i + 1))))
            return false;
    bool gleicherText = true;
    for (const auto &[i, n] : stellen)
        gleicherText = gleicherText && liste[i].teil.kuerzel == neu[n].teil.kuerzel && liste[i].teil.name == neu[n].teil.name;
    if (!gleicherText && m_suche.ende.size() == std::size_t(liste.size())) {
        Suchtext suche;
        suche.text.reserve(m_suche.text.size() + 64 * neu.size());
        suche.ende.reserve(m_suche.ende.size());
        qsizetype altAnfang = 0;
        for (qsizetype i = 0; i < liste.size(); ++i) {
            const qsizetype altEnde = m_suche.ende[std::size_t(i)];
            const auto s = std::lower_bound(stellen.begin(), stellen.end(), std::pair<qsizetype, qsizetype>(i, -1));
            if (s != stellen.end() && s->first == i)
                haengeAn(suche.text, neu[s->second]);
            else
                suche.text.append(QStringView(m_suche.text).sliced(altAnfang, altEnde - altAnfang));
            altAnfang = altEnde;
            suche.ende.push_back(suche.text.size());
        }
        m_suche = std::move(suche);
    }
    for (const auto &[i, n] : stellen) {
        if (m_summeBestand)
            *m_summeBestand += neu[n].teil.bestand - liste[i].teil.bestand;
        if (m_lagerwert) {
            try {
                m_lagerwert->addiere(-liste[i].teil.bestand, Geld::Dezimal::aus(liste[i].teil.preis_ek));
                m_lagerwert->addiere(neu[n].teil.bestand, Geld::Dezimal::aus(neu[n].teil.preis_ek));
            } catch (const Fehler &) {
                // Summed again, and refused there, when asked for.
                m_lagerwert.reset();
            }
        }
        liste.ersetze(i, std::move(neu[n]));
    }
    return true;
}

BestandKopie::Suchtext BestandKopie::suchtext(const Teilbestand &liste)
{
    Suchtext s;
    s.ende.reserve(std::size_t(liste.size()));
    qsizetype laenge = 0;
    for (const TeilMitBestand &t : liste)
        laenge += t.teil.kuerzel.size() + 1 + t.teil.name.size();
    s.text.reserve(laenge);
    for (const TeilMitBestand &t : liste) {
        haengeAn(s.text, t);
        s.ende.push_back(s.text.size());
    }
    return s;
}

std::vector<qsizetype> BestandKopie::treffer(const std::optional<QString> &kategorie, const QString &text)
{
    static const Teilbestand keine;
    const Teilbestand &alle = m_liste ? *m_liste : keine;
    std::vector<qsizetype> gefunden;
    const auto inKategorie = [&](qsizetype i) { return !kategorie || alle[i].teil.kategorie == *kategorie; };
    if (text.isEmpty()) {
        for (qsizetype i = 0; i < alle.size(); ++i)
            if (inKategorie(i))
                gefunden.push_back(i);
        return gefunden;
    }
    if (!nurTeiltext(text)) {
        const LikeMuster muster(u"%"_s + text + u"%"_s);
        for (qsizetype i = 0; i < alle.size(); ++i)
            if (inKategorie(i) && (muster.passt(alle[i].teil.kuerzel) || muster.passt(alle[i].teil.name)))
                gefunden.push_back(i);
        return gefunden;
    }
    if (m_suche.ende.size() != std::size_t(alle.size()))
        m_suche = suchtext(alle);
    QString gesucht;
    haengeGefaltetAn(gesucht, text);
    const QStringView suchtext(m_suche.text);
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < alle.size(); ++i) {
        const qsizetype ende = m_suche.ende[std::size_t(i)];
        // The NUL between code and name is in no search text, so a find never spans the two.
        if (suchtext.sliced(anfang, ende - anfang).contains(gesucht) && inKategorie(i))
            gefunden.push_back(i);
        anfang = ende;
    }
    return gefunden;
}

QList<TeilMitBestand> BestandKopie::lies(const QSqlDatabase &db, const QString &bedingung, const QVariantList &args)
{
    QList<TeilMitBestand> liste;
    QString sql = teileSql;
    if (bedingung.isEmpty()) {
        // Room for every part at once: growing the list step by step moves each part several times.
        liste.reserve(Sql::wert(db, u"SELECT COUNT(*) FROM teile"_s).toInt());
    } else {
        sql += u" WHERE "_s + bedingung;
    }
    Sql::Leser l(db, sql, args);
    const Sql::Stellen stellen(l, TeilMitBestand::spalten());
    while (l.next())
        liste.append(TeilMitBestand::lies(l, stellen));
    return liste;
}

QList<TeilMitBestand> BestandKopie::knappe(const QSqlDatabase &db)
{
    // Only a part with a minimum can run short; the others are not read at all. Of those, a part is built
    // only once its three figures say it is short.
    static const qsizetype bestand = TeilMitBestand::spalten().indexOf(u"bestand"_s);
    static const qsizetype mindestbestand = TeilMitBestand::spalten().indexOf(u"mindestbestand"_s);
    static const qsizetype verbaut = TeilMitBestand::spalten().indexOf(u"verbaut"_s);
    Sql::Leser l(db, teileSql + u" WHERE t.mindestbestand > 0"_s);
    const Sql::Stellen stellen(l, TeilMitBestand::spalten());
    QList<TeilMitBestand> liste;
    TeilMitBestand zahlen;
    while (l.next()) {
        const Sql::NachStelle z(l, stellen);
        zahlen.teil.bestand = z.ganz(int(bestand));
        zahlen.teil.mindestbestand = z.ganz(int(mindestbestand));
        zahlen.verbaut = z.summe(int(verbaut));
        if (zahlen.knapp())
            liste.append(TeilMitBestand::lies(l, stellen));
    }
    return liste;
}
