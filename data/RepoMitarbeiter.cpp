// Staff and working hours: employees, hours entries and the sums the office shows.

#include "Repo.h"

#include "Sql.h"
#include "Werte.h"

using namespace Qt::Literals::StringLiterals;

QList<Mitarbeiter> Repo::mitarbeiterListe(bool nurAktive)
{
    // With nurAktive, only employees with aktiv = 1 are listed.
    const QString sql = nurAktive ? u"SELECT * FROM mitarbeiter WHERE aktiv = 1 ORDER BY name COLLATE deutsch"_s
                                  : u"SELECT * FROM mitarbeiter ORDER BY name COLLATE deutsch"_s;
    return Sql::liste<Mitarbeiter>(_d(), sql);
}

std::optional<Mitarbeiter> Repo::mitarbeiter(qint64 id)
{
    return Sql::eins<Mitarbeiter>(_d(), u"SELECT * FROM mitarbeiter WHERE id = ?"_s, {id});
}

qint64 Repo::speichereMitarbeiter(const Mitarbeiter &mitarbeiter)
{
    const qint64 id = _speichereZeile(u"mitarbeiter"_s, mitarbeiter.toMap(), mitarbeiter.id);
    _benachrichtige();
    return id;
}

void Repo::loescheMitarbeiter(qint64 id)
{
    _loescheZeile(u"mitarbeiter"_s, id);
    _benachrichtige();
}

QList<StundenEintrag> Repo::stundenListe(int limit, std::optional<qint64> baustelleId,
                                         std::optional<qint64> mitarbeiterId)
{
    // Each condition and its argument are appended together, so the placeholders and the values
    // stay in the same order.
    QStringList bedingungen;
    QVariantList args;
    if (baustelleId) {
        bedingungen << u"s.baustelle_id = ?"_s;
        args << *baustelleId;
    }
    if (mitarbeiterId) {
        bedingungen << u"s.mitarbeiter_id = ?"_s;
        args << *mitarbeiterId;
    }
    // The inner joins add the employee's and the site's names; an entry whose employee or site is
    // missing is not listed.
    QString sql = u"SELECT s.*, m.name AS m_name, ba.name AS ba_name FROM stunden s "
                  u"JOIN mitarbeiter m ON m.id = s.mitarbeiter_id JOIN baustellen ba ON ba.id = s.baustelle_id"_s;
    if (!bedingungen.isEmpty())
        sql += u" WHERE "_s + bedingungen.join(u" AND "_s);
    // The limit is written into the text as a number, not bound; newest first, with id DESC
    // ordering entries of the same datum.
    sql += u" ORDER BY s.datum DESC, s.id DESC LIMIT "_s + QString::number(limit);
    return Sql::liste<StundenEintrag>(_d(), sql, args);
}

void Repo::erfasseStunden(const StundenErfassung &e)
{
    // Hours of zero or less are not stored, and the views are not notified.
    const double stunden = e.berechneteStunden();
    if (stunden <= 0)
        return;
    Sql::ausfuehren(_d(),
                    u"INSERT INTO stunden (mitarbeiter_id, baustelle_id, datum, stunden, start_min, ende_min, "
                    u"pause_min, notiz) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                    {e.mitarbeiterId, e.baustelleId, e.datum, stunden, Werte::opt(e.startMin),
                     Werte::opt(e.endeMin), e.pauseMin, e.notiz});
    _benachrichtige();
}

double Repo::stundenSummeMonat(qint64 mitarbeiterId, const QDate &datum)
{
    // The month is padded to two digits (3 becomes "03"), so the "year-month" text lines up with
    // the stored datum texts; the query reads from that prefix up to Sql::praefixEnde of it.
    const QString monat = u"%1-%2"_s.arg(datum.year()).arg(datum.month(), 2, 10, QChar(u'0'));
    return Sql::wert(_d(),
                     u"SELECT COALESCE(SUM(stunden), 0) FROM stunden "
                     u"WHERE mitarbeiter_id = ? AND datum >= ? AND datum < ?"_s,
                     {mitarbeiterId, monat, Sql::praefixEnde(monat)})
        .toDouble();
}

void Repo::loescheStunden(qint64 id)
{
    _loescheZeile(u"stunden"_s, id);
    _benachrichtige();
}

double Repo::offeneAuslagen(qint64 mitarbeiterId)
{
    // Only expenses not yet refunded (erstattet = 0) count; COALESCE gives 0 when there are none.
    return Sql::wert(_d(),
                     u"SELECT COALESCE(SUM(betrag), 0) FROM ausgaben WHERE mitarbeiter_id = ? AND erstattet = 0"_s,
                     {mitarbeiterId})
        .toDouble();
}
