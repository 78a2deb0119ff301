// Customers: the list and search, a customer's sites and revenue, saving and deleting.

#include "Repo.h"

#include "Sql.h"

using namespace Qt::Literals::StringLiterals;

QList<Kunde> Repo::kunden(const std::optional<QString> &suche)
{
    QString sql = u"SELECT * FROM kunden"_s;
    QVariantList args;
    // An empty or all-blank search lists every customer.
    if (suche && !suche->trimmed().isEmpty()) {
        // Small letters on both sides: LIKE itself ignores the case of A to Z only, not of Ä or Ö.
        sql += u" WHERE deutsch_klein(name) LIKE ? OR deutsch_klein(adresse) LIKE ?"_s;
        // The search is trimmed, lower-cased and wrapped: " Müller " becomes "%müller%", matched
        // anywhere in the name or the address.
        const QString muster = u"%"_s + suche->trimmed().toLower() + u"%"_s;
        args << muster << muster;
    }
    sql += u" ORDER BY name COLLATE deutsch"_s;
    return Sql::liste<Kunde>(_d(), sql, args);
}

std::optional<Kunde> Repo::kunde(qint64 id)
{
    return Sql::eins<Kunde>(_d(), u"SELECT * FROM kunden WHERE id = ?"_s, {id});
}

qint64 Repo::speichereKunde(const Kunde &kunde)
{
    const qint64 id = _speichereZeile(u"kunden"_s, kunde.toMap(), kunde.id);
    _benachrichtige();
    return id;
}

void Repo::loescheKunde(qint64 id)
{
    _loescheZeile(u"kunden"_s, id);
    _benachrichtige();
}

std::pair<double, double> Repo::kundenUmsatz(qint64 kundeId)
{
    // Only invoices and progress invoices of the customer's sites count; COALESCE turns a missing
    // sum into 0, and the single aggregate row always exists.
    const auto zeile =
        Sql::zeile(_d(),
                   u"SELECT COALESCE(SUM(CASE WHEN b.status = 'bezahlt' THEN b.betrag END), 0) AS bezahlt, "
                   u"COALESCE(SUM(CASE WHEN b.status = 'offen' THEN b.betrag END), 0) AS offen "
                   u"FROM berichte b JOIN baustellen ba ON ba.id = b.baustelle_id "
                   u"WHERE ba.kunde_id = ? AND b.typ IN ('rechnung', 'abschlag')"_s,
                   {kundeId});
    return {zeile->value(u"bezahlt"_s).toDouble(), zeile->value(u"offen"_s).toDouble()};
}

QList<Baustelle> Repo::baustellenVonKunde(qint64 kundeId)
{
    // Newest sites first; id DESC orders sites with the same created_at.
    return Sql::liste<Baustelle>(
        _d(), u"SELECT * FROM baustellen WHERE kunde_id = ? ORDER BY created_at DESC, id DESC"_s, {kundeId});
}
