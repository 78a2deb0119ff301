// Invoices, progress invoices and interim reports: numbering, storing, receivables and payments.

#include "Repo.h"

#include "Nummern.h"
#include "Plattform.h"
#include "Sql.h"
#include "Werte.h"

#include <QFile>
#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString berichtSpalten = u"baustelle_id, typ, nummer, datum, material_kosten, stunden_kosten, betrag, "
                               u"status, faellig, bezahlt_am"_s;

QString satzSchluessel(const QString &nummer) { return u"ust_satz_"_s + nummer; }

// The row, with its number kept as issued.
qint64 fuegeEin(const QSqlDatabase &db, const Bericht &b)
{
    const QSqlQuery q = Sql::ausfuehren(db,
                                        u"INSERT INTO berichte ("_s + berichtSpalten
                                            + u") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                                        {b.baustelle_id, b.typ, b.nummer, b.datum, b.material_kosten,
                                         b.stunden_kosten, b.betrag, b.status, b.faellig, b.bezahlt_am});
    // Read before the number is kept: that write is an insert of its own.
    const qint64 id = q.lastInsertId().toLongLong();
    Nummern::merke(db, b.nummer);
    return id;
}

// The year's series continues after its highest number ever issued, so neither a deleted invoice nor a
// number above 999 makes a number come round again.
QString naechsteNummer(const QSqlDatabase &db)
{
    return Nummern::naechste(db, u"berichte"_s, u"RE-%1-"_s.arg(Plattform::jetzt().date().year()));
}

} // namespace

QList<Bericht> Repo::berichte(qint64 baustelleId)
{
    return Sql::liste<Bericht>(_d(), u"SELECT * FROM berichte WHERE baustelle_id = ? ORDER BY datum DESC, id DESC"_s,
                               {baustelleId});
}

qint64 Repo::speichereBericht(const Bericht &bericht)
{
    const QSqlDatabase db = _d();
    qint64 id = 0;
    {
        Transaktion t(db, Transaktion::Art::Sofort);
        id = fuegeEin(db, bericht);
        t.commit();
    }
    _benachrichtige();
    return id;
}

Bericht Repo::speichereRechnung(const Bericht &bericht, std::optional<double> ustSatz, const QList<qint64> &verrechnet)
{
    const QSqlDatabase db = _d();
    Bericht gespeichert = bericht;
    {
        // Taking the number and storing the row in one write transaction: nothing can store the same number
        // in between.
        Transaktion t(db, Transaktion::Art::Sofort);
        gespeichert.nummer = naechsteNummer(db);
        gespeichert.id = fuegeEin(db, gespeichert);
        // The rate goes with the number: a final invoice states the VAT its progress invoices charged, which
        // the firm's rate of the day need not be.
        if (ustSatz)
            Sql::ausfuehren(db, u"INSERT OR REPLACE INTO einstellungen (schluessel, wert) VALUES (?, ?)"_s,
                            {satzSchluessel(gespeichert.nummer),
                             QString::number(*ustSatz, 'g', QLocale::FloatingPointShortest)});
        // Settled at the final invoice's moment, which finds them again should it be taken back.
        for (const qint64 id : verrechnet) {
            const QSqlQuery q = Sql::ausfuehren(db,
                                                u"UPDATE berichte SET status = 'verrechnet', bezahlt_am = ? "
                                                u"WHERE id = ? AND typ = 'abschlag' AND status = 'offen'"_s,
                                                {gespeichert.datum, id});
            if (q.numRowsAffected() != 1)
                throw Fehler(u"Eine Abschlagsrechnung der Baustelle ist nicht mehr offen; bitte die Schlussrechnung "
                             u"neu erstellen."_s);
        }
        _merkeUnfertig(gespeichert);
        try {
            t.commit();
        } catch (...) {
            // No row, so nothing to take back; a marker left is removed at the next start.
            QFile::remove(m_unfertig.take(*gespeichert.id));
            throw;
        }
    }
    _benachrichtige();
    return gespeichert;
}

std::optional<double> Repo::ustSatzDerRechnung(const QString &nummer)
{
    const QVariant wert =
        Sql::wert(_d(), u"SELECT wert FROM einstellungen WHERE schluessel = ?"_s, {satzSchluessel(nummer)});
    if (!wert.isValid() || wert.isNull())
        return std::nullopt;
    return Werte::leseZahl(wert.toString());
}

void Repo::loescheBericht(qint64 id)
{
    const QSqlDatabase db = _d();
    {
        // The number goes back with its row: no document ever carried it.
        Transaktion t(db, Transaktion::Art::Sofort);
        const std::optional<Bericht> b = Sql::eins<Bericht>(db, u"SELECT * FROM berichte WHERE id = ?"_s, {id});
        const QString nummer = b ? b->nummer : QString();
        if (b && b->typ == u"rechnung"_s)
            Sql::ausfuehren(db,
                            u"UPDATE berichte SET status = 'offen', bezahlt_am = '' WHERE baustelle_id = ? "
                            u"AND typ = 'abschlag' AND status = 'verrechnet' AND bezahlt_am = ?"_s,
                            {b->baustelle_id, b->datum});
        Sql::ausfuehren(db, u"DELETE FROM berichte WHERE id = ?"_s, {id});
        if (!nummer.isEmpty()) {
            Nummern::gibZurueck(db, nummer);
            Sql::ausfuehren(db, u"DELETE FROM einstellungen WHERE schluessel = ?"_s, {satzSchluessel(nummer)});
        }
        t.commit();
    }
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

QString Repo::_forderungenSql(bool nurOffen, bool nachStelle)
{
    QString sql = u"SELECT b.*, ba.name AS ba_name, k.name AS k_name FROM berichte b "
                  u"JOIN baustellen ba ON ba.id = b.baustelle_id LEFT JOIN kunden k ON k.id = ba.kunde_id "
                  u"WHERE b.typ IN ('rechnung', 'abschlag')"_s;
    if (nurOffen)
        sql += u" AND b.status = 'offen'"_s;
    if (nachStelle)
        sql += u" AND (b.datum, b.id) < (?, ?)"_s;
    return sql + u" ORDER BY b.datum DESC, b.id DESC"_s;
}

QList<BerichtInfo> Repo::forderungen(bool nurOffen, std::optional<int> hoechstens,
                                     const std::optional<std::pair<QString, qint64>> &nach)
{
    QString sql = _forderungenSql(nurOffen, nach.has_value());
    QVariantList werte;
    if (nach)
        werte << nach->first << nach->second;
    if (hoechstens) {
        sql += u" LIMIT ?"_s;
        werte << *hoechstens;
    }
    return Sql::liste<BerichtInfo>(_d(), sql, werte);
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
