// Offers: the list, one offer with its items, saving them together, numbering and accepting.

#include "Repo.h"

#include "Fehler.h"
#include "Nummern.h"
#include "Plattform.h"
#include "Sql.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Newest first, off the date index walked backwards (the id rides along in it): a page reads only its own
// offers, and each offer's sum only its own items.
const QString angeboteSql =
    u"SELECT a.*, k.name AS k_name, "
    u"COALESCE((SELECT SUM(p.menge * p.einzelpreis) FROM angebot_posten p WHERE p.angebot_id = a.id), 0) AS summe "
    u"FROM angebote a LEFT JOIN kunden k ON k.id = a.kunde_id"_s;
const QString angeboteOrdnung = u" ORDER BY a.datum DESC, a.id DESC"_s;

std::optional<Angebot> leseAngebot(const QSqlDatabase &db, qint64 id)
{
    return Sql::eins<Angebot>(db, u"SELECT * FROM angebote WHERE id = ?"_s, {id});
}

} // namespace

QList<AngebotInfo> Repo::angeboteListe(std::optional<int> hoechstens,
                                       const std::optional<std::pair<QString, qint64>> &nach)
{
    QString sql = angeboteSql;
    QVariantList werte;
    if (nach) {
        sql += u" WHERE (a.datum, a.id) < (?, ?)"_s;
        werte << nach->first << nach->second;
    }
    sql += angeboteOrdnung;
    if (hoechstens) {
        sql += u" LIMIT ?"_s;
        werte << *hoechstens;
    }
    return Sql::liste<AngebotInfo>(_d(), sql, werte);
}

std::optional<Angebot> Repo::angebot(qint64 id)
{
    return leseAngebot(_d(), id);
}

QList<AngebotPosten> Repo::angebotPosten(qint64 angebotId)
{
    return Sql::liste<AngebotPosten>(_d(), u"SELECT * FROM angebot_posten WHERE angebot_id = ? ORDER BY pos, id"_s,
                                     {angebotId});
}

AngebotPostenListe Repo::angebotMengenUndPreise(const std::optional<QList<qint64>> &nurVon)
{
    // Only what a sum needs: the texts of hundreds of thousands of items would each be a block of their own,
    // made and freed again for a list that shows none of them.
    QString sql = u"SELECT angebot_id, menge, einzelpreis FROM angebot_posten"_s;
    QVariantList werte;
    if (nurVon) {
        QStringList stellen(nurVon->size(), u"?"_s);
        sql += u" WHERE angebot_id IN ("_s + stellen.join(u", "_s) + u')';
        for (const qint64 id : *nurVon)
            werte << id;
    }
    Sql::Leser l(_d(), sql + u" ORDER BY angebot_id, pos, id"_s, werte);
    const Sql::Stellen s(l, {u"menge"_s, u"einzelpreis"_s});
    const Sql::NachStelle z(l, s);
    AngebotPostenListe liste{Sql::platzFuer<AngebotPosten>(l), {}};
    // Room for as many offers as the last call found, so the table is not rebuilt as it grows.
    thread_local qsizetype zuletzt = 0;
    liste.lage.reserve(zuletzt);
    std::optional<qint64> angebot;
    qsizetype ab = 0;
    const auto ablegen = [&] {
        if (angebot)
            liste.lage.insert(*angebot, {ab, liste.posten.size() - ab});
    };
    while (l.next()) {
        const qint64 id = l.ganzzahl(0);
        if (id != angebot) {
            ablegen();
            angebot = id;
            ab = liste.posten.size();
        }
        AngebotPosten &p = liste.posten.emplace_back();
        p.menge = z.zahl(0);
        p.einzelpreis = z.zahl(1);
    }
    ablegen();
    zuletzt = liste.lage.size();
    return liste;
}

qint64 Repo::speichereAngebot(const Angebot &angebot, const QList<AngebotPosten> &posten)
{
    const QSqlDatabase db = _d();
    qint64 id = 0;
    {
        Transaktion t(db);
        id = _speichereZeile(u"angebote"_s, angebot.toMap(), angebot.id);
        Nummern::merke(db, angebot.nummer);
        if (angebot.id)
            Sql::ausfuehren(db, u"DELETE FROM angebot_posten WHERE angebot_id = ?"_s, {id});
        for (qsizetype i = 0; i < posten.size(); ++i) {
            const AngebotPosten &p = posten[i];
            Sql::ausfuehren(db,
                            u"INSERT INTO angebot_posten (angebot_id, pos, bezeichnung, menge, einheit, einzelpreis) "
                            u"VALUES (?, ?, ?, ?, ?, ?)"_s,
                            {id, static_cast<qint64>(i), p.bezeichnung, p.menge, p.einheit, p.einzelpreis});
        }
        t.commit();
    }
    _benachrichtige();
    return id;
}

void Repo::setzeAngebotStatus(qint64 id, const QString &status)
{
    _aktualisiere(u"angebote"_s, {{u"status"_s, status}}, id);
    _benachrichtige();
}

void Repo::loescheAngebot(qint64 id)
{
    _loescheZeile(u"angebote"_s, id);
    _benachrichtige();
}

QString Repo::naechsteAngebotsnummer()
{
    // After the year's highest number ever issued: a deleted offer never makes its number come round again.
    return Nummern::naechste(_d(), u"angebote"_s, u"AN-%1-"_s.arg(Plattform::jetzt().date().year()));
}

qint64 Repo::angebotZuBaustelle(qint64 id)
{
    const QSqlDatabase db = _d();
    qint64 baustelleId = 0;
    {
        // The link is read inside the write transaction: a second acceptance waits for the first and then
        // finds its site, and a failure leaves neither a site nor a link behind.
        Transaktion t(db, Transaktion::Art::Sofort);
        const std::optional<Angebot> a = leseAngebot(db, id);
        if (!a)
            throw Fehler(u"Angebot nicht gefunden."_s);
        if (a->baustelle_id)
            return *a->baustelle_id;
        baustelleId = Sql::einfuegen(db, u"baustellen"_s,
                                     {{u"name"_s, a->bauvorhaben.isEmpty() ? u"Baustelle "_s + a->nummer
                                                                           : a->bauvorhaben},
                                      {u"adresse"_s, a->adresse},
                                      {u"kunde_id"_s, Sql::opt(a->kunde_id)},
                                      {u"status"_s, u"aktiv"_s},
                                      {u"notizen"_s, u"Aus Angebot "_s + a->nummer},
                                      {u"created_at"_s, _jetzt()}});
        _aktualisiere(db, u"angebote"_s, {{u"baustelle_id"_s, baustelleId}, {u"status"_s, u"angenommen"_s}}, id);
        t.commit();
    }
    _benachrichtige();
    return baustelleId;
}
