// Invoices, progress invoices and interim reports: numbering, storing, receivables and payments.

#include "Repo.h"

#include "Plattform.h"
#include "Sql.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString berichtSpalten = u"baustelle_id, typ, nummer, datum, material_kosten, stunden_kosten, betrag, "
                               u"status, faellig, bezahlt_am"_s;

qint64 fuegeEin(const QSqlDatabase &db, const Bericht &b)
{
    const QSqlQuery q = Sql::ausfuehren(db,
                                        u"INSERT INTO berichte ("_s + berichtSpalten
                                            + u") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                                        {b.baustelle_id, b.typ, b.nummer, b.datum, b.material_kosten,
                                         b.stunden_kosten, b.betrag, b.status, b.faellig, b.bezahlt_am});
    return q.lastInsertId().toLongLong();
}

// The year's series continues after its highest stored number, the suffix read as a number, so neither a
// deleted invoice nor a number above 999 makes a number come round again.
QString naechsteNummer(const QSqlDatabase &db)
{
    const QString praefix = u"RE-%1-"_s.arg(Plattform::jetzt().date().year());
    // The numbers beginning with the prefix, as a range of the number index ("." follows "-"): only the
    // year's invoices are read, not every report.
    const qint64 hoechste = Sql::wert(db,
                                      u"SELECT COALESCE(MAX(CAST(SUBSTR(nummer, ?) AS INTEGER)), 0) "
                                      u"FROM berichte WHERE nummer >= ? AND nummer < ?"_s,
                                      {praefix.size() + 1, praefix, praefix.chopped(1) + u'.'})
                                .toLongLong();
    return praefix + QString::number(hoechste + 1).rightJustified(3, u'0');
}

} // namespace

QList<Bericht> Repo::berichte(qint64 baustelleId)
{
    return Sql::liste<Bericht>(_d(), u"SELECT * FROM berichte WHERE baustelle_id = ? ORDER BY datum DESC, id DESC"_s,
                               {baustelleId});
}

qint64 Repo::speichereBericht(const Bericht &bericht)
{
    const qint64 id = fuegeEin(_d(), bericht);
    _benachrichtige();
    return id;
}

Bericht Repo::speichereRechnung(const Bericht &bericht)
{
    const QSqlDatabase db = _d();
    Bericht gespeichert = bericht;
    {
        // Taking the number and storing the row in one write transaction: nothing can store the same number
        // in between.
        Transaktion t(db, Transaktion::Art::Sofort);
        gespeichert.nummer = naechsteNummer(db);
        gespeichert.id = fuegeEin(db, gespeichert);
        t.commit();
    }
    _benachrichtige();
    return gespeichert;
}

void Repo::loescheBericht(qint64 id)
{
    _loescheZeile(u"berichte"_s, id);
    _benachrichtige();
}

std::optional<Bericht> Repo::letzterBericht(qint64 baustelleId)
{
    return Sql::eins<Bericht>(_d(),
                              u"SELECT * FROM berichte WHERE baustelle_id = ? AND typ = 'zwischenbericht' "
                              u"ORDER BY datum DESC, id DESC LIMIT 1"_s,
                              {baustelleId});
}

double Repo::summeAbschlaege(qint64 baustelleId)
{
    return Sql::wert(_d(),
                     u"SELECT COALESCE(SUM(betrag), 0) FROM berichte WHERE baustelle_id = ? AND typ = 'abschlag'"_s,
                     {baustelleId})
        .toDouble();
}

QString Repo::naechsteRechnungsnummer()
{
    return naechsteNummer(_d());
}

QString Repo::_forderungenSql(bool nurOffen)
{
    QString sql = u"SELECT b.*, ba.name AS ba_name, k.name AS k_name FROM berichte b "
                  u"JOIN baustellen ba ON ba.id = b.baustelle_id LEFT JOIN kunden k ON k.id = ba.kunde_id "
                  u"WHERE b.typ IN ('rechnung', 'abschlag')"_s;
    if (nurOffen)
        sql += u" AND b.status = 'offen'"_s;
    return sql + u" ORDER BY b.datum DESC, b.id DESC"_s;
}

QList<BerichtInfo> Repo::forderungen(bool nurOffen)
{
    return Sql::liste<BerichtInfo>(_d(), _forderungenSql(nurOffen));
}

double Repo::offenerBetragGesamt()
{
    return Sql::wert(_d(),
                     u"SELECT COALESCE(SUM(betrag), 0) FROM berichte "
                     u"WHERE typ IN ('rechnung', 'abschlag') AND status = 'offen'"_s)
        .toDouble();
}

void Repo::setzeBezahlt(qint64 id, bool bezahlt)
{
    _aktualisiere(u"berichte"_s,
                  {{u"status"_s, bezahlt ? u"bezahlt"_s : u"offen"_s}, {u"bezahlt_am"_s, bezahlt ? _jetzt() : u""_s}},
                  id);
    _benachrichtige();
}
