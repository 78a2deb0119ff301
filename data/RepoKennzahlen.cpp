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
    const QString jahr = QString::number(heute.year()) + u"%"_s;
    const QString monat = u"%1-%2%"_s.arg(heute.year()).arg(heute.month(), 2, 10, QChar(u'0'));
    const QString jetzt = _zeitText(mikro);

    const auto wert = [&db](const QString &sql, const QVariantList &args = {}) {
        return Sql::wert(db, sql, args).toDouble();
    };
    const QString forderung = u"SELECT SUM(betrag) FROM berichte WHERE typ IN ('rechnung', 'abschlag') "_s;

    GfStatistik s;
    s.umsatzGesamt = wert(forderung + u"AND status = 'bezahlt'"_s);
    s.umsatzJahr = wert(forderung + u"AND status = 'bezahlt' AND bezahlt_am LIKE ?"_s, {jahr});
    s.offeneForderungen = wert(forderung + u"AND status = 'offen'"_s);
    s.ueberfaellig = wert(forderung + u"AND status = 'offen' AND faellig <> '' AND faellig < ?"_s, {jetzt});
    s.lagerwert = wert(u"SELECT SUM(bestand * preis_ek) FROM teile"_s);
    s.stundenMonat = wert(u"SELECT SUM(stunden) FROM stunden WHERE datum LIKE ?"_s, {monat});
    s.lohnkostenMonat = wert(u"SELECT SUM(s.stunden * m.stundenlohn) FROM stunden s "
                             u"JOIN mitarbeiter m ON m.id = s.mitarbeiter_id WHERE s.datum LIKE ?"_s,
                             {monat});
    s.ausgabenMonat = wert(u"SELECT SUM(betrag) FROM ausgaben WHERE datum LIKE ?"_s, {monat});
    s.ausgabenJahr = wert(u"SELECT SUM(betrag) FROM ausgaben WHERE datum LIKE ?"_s, {jahr});
    s.aktiveBaustellen = static_cast<int>(wert(u"SELECT COUNT(*) FROM baustellen WHERE status = 'aktiv'"_s));
    s.offeneAngebote = static_cast<int>(wert(u"SELECT COUNT(*) FROM angebote WHERE status = 'offen'"_s));
    s.kundenAnzahl = static_cast<int>(wert(u"SELECT COUNT(*) FROM kunden"_s));
    return s;
}
