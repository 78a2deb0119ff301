// The key figures of the business overview.

#include "Repo.h"

#include "Plattform.h"
#include "Sql.h"

using namespace Qt::Literals::StringLiterals;

GfStatistik Repo::gfStatistik()
{
    const QSqlDatabase db = _d();
    // One reading of the clock for every figure, so month and year cannot change half-way.
    const qint64 mikro = Plattform::jetztMikrosekunden();
    const QDate heute = QDateTime::fromMSecsSinceEpoch(mikro / 1000).date();
    // Year and month as ranges of the stored texts, which the date indexes serve.
    const QString jahr = QString::number(heute.year());
    const QString monat = u"%1-%2"_s.arg(heute.year()).arg(heute.month(), 2, 10, QChar(u'0'));
    const QString jahrEnde = Sql::praefixEnde(jahr);
    const QString monatEnde = Sql::praefixEnde(monat);
    const QString jetzt = _zeitText(mikro);

    const auto wert = [&db](const QString &sql, const QVariantList &args = {}) {
        return Sql::wert(db, sql, args).toDouble();
    };

    GfStatistik s;
    // The four sums of the receivables in one pass over them. A credit still to pay out is owed to the
    // customer, not a claim: it lowers neither the open nor the overdue claims (0.005 prints as 0,01 €).
    {
        Sql::Leser l(db,
                     u"SELECT SUM(CASE WHEN status = 'bezahlt' THEN betrag END), "
                     u"SUM(CASE WHEN status = 'bezahlt' AND bezahlt_am >= ? AND bezahlt_am < ? THEN betrag END), "
                     u"SUM(CASE WHEN status = 'offen' AND betrag >= 0.005 THEN betrag END), "
                     u"SUM(CASE WHEN status = 'offen' AND betrag >= 0.005 AND faellig <> '' AND faellig < ? "
                     u"THEN betrag END) "
                     u"FROM berichte WHERE typ IN ('rechnung', 'abschlag')"_s,
                     {jahr, jahrEnde, jetzt});
        if (l.next()) {
            s.umsatzGesamt = l.wert(0).toDouble();
            s.umsatzJahr = l.wert(1).toDouble();
            s.offeneForderungen = l.wert(2).toDouble();
            s.ueberfaellig = l.wert(3).toDouble();
        }
    }
    s.lagerwert = wert(u"SELECT SUM(bestand * preis_ek) FROM teile"_s);
    s.stundenMonat = wert(u"SELECT SUM(stunden) FROM stunden WHERE datum >= ? AND datum < ?"_s, {monat, monatEnde});
    s.lohnkostenMonat = wert(u"SELECT SUM(s.stunden * m.stundenlohn) FROM stunden s "
                             u"JOIN mitarbeiter m ON m.id = s.mitarbeiter_id WHERE s.datum >= ? AND s.datum < ?"_s,
                             {monat, monatEnde});
    s.ausgabenMonat = wert(u"SELECT SUM(betrag) FROM ausgaben WHERE datum >= ? AND datum < ?"_s, {monat, monatEnde});
    s.ausgabenJahr = wert(u"SELECT SUM(betrag) FROM ausgaben WHERE datum >= ? AND datum < ?"_s, {jahr, jahrEnde});
    s.aktiveBaustellen = static_cast<int>(wert(u"SELECT COUNT(*) FROM baustellen WHERE status = 'aktiv'"_s));
    s.offeneAngebote = static_cast<int>(wert(u"SELECT COUNT(*) FROM angebote WHERE status = 'offen'"_s));
    s.kundenAnzahl = static_cast<int>(wert(u"SELECT COUNT(*) FROM kunden"_s));
    return s;
}
