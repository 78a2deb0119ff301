// The key figures of the business overview.

#include "Repo.h"

#include "BestandKopie.h"
#include "Geld.h"
#include "Plattform.h"
#include "Sql.h"

#include <QPromise>
#include <QThreadPool>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Year and month as ranges of the stored texts, which the date indexes serve, and the moment an invoice
// falls due against: all from one reading of the clock, so month and year cannot change half-way.
struct Stichtag
{
    QString jahr;
    QString jahrEnde;
    QString monat;
    QString monatEnde;
    QString jetzt;
};

double wert(const QSqlDatabase &db, const QString &sql, const QVariantList &args = {})
{
    return Sql::wert(db, sql, args).toDouble();
}

// The paid invoices and progress invoices, ever and this year, off the receivables' index.
void liesUmsatz(const QSqlDatabase &db, const Stichtag &t, GfStatistik &s)
{
    const QString bezahlt = u"FROM berichte WHERE status = 'bezahlt' AND typ IN ('rechnung', 'abschlag')"_s;
    s.umsatzGesamt = wert(db, u"SELECT SUM(betrag) "_s + bezahlt);
    s.umsatzJahr = wert(db, u"SELECT SUM(betrag) "_s + bezahlt + u" AND bezahlt_am >= ? AND bezahlt_am < ?"_s,
                        {t.jahr, t.jahrEnde});
}

// The open claims and those due: one pass over the open ones. "Offene Forderungen" is the sum of the open
// rows, as every screen sums them, a credit still to pay out lowering it; a credit is never overdue
// (0.005 prints as 0,01 €).
void liesOffene(const QSqlDatabase &db, const Stichtag &t, GfStatistik &s)
{
    Sql::Leser l(db,
                 u"SELECT SUM(betrag), SUM(CASE WHEN faellig <> '' AND faellig < ? AND betrag >= 0.005 THEN betrag END) "
                 u"FROM berichte WHERE status = 'offen' AND typ IN ('rechnung', 'abschlag')"_s,
                 {t.jetzt});
    if (l.next()) {
        s.offeneForderungen = l.wert(0).toDouble();
        s.ueberfaellig = l.wert(1).toDouble();
    }
}

void liesStundenUndAusgaben(const QSqlDatabase &db, const Stichtag &t, GfStatistik &s)
{
    s.stundenMonat = wert(db, u"SELECT SUM(stunden) FROM stunden WHERE datum >= ? AND datum < ?"_s,
                          {t.monat, t.monatEnde});
    s.lohnkostenMonat = wert(db, u"SELECT SUM(s.stunden * m.stundenlohn) FROM stunden s "
                                 u"JOIN mitarbeiter m ON m.id = s.mitarbeiter_id WHERE s.datum >= ? AND s.datum < ?"_s,
                             {t.monat, t.monatEnde});
    s.ausgabenMonat = wert(db, u"SELECT SUM(betrag) FROM ausgaben WHERE datum >= ? AND datum < ?"_s,
                           {t.monat, t.monatEnde});
    s.ausgabenJahr = wert(db, u"SELECT SUM(betrag) FROM ausgaben WHERE datum >= ? AND datum < ?"_s,
                          {t.jahr, t.jahrEnde});
}

Stichtag stichtag(qint64 mikro, const QString &jetzt)
{
    const QDate heute = QDateTime::fromMSecsSinceEpoch(mikro / 1000).date();
    Stichtag t;
    t.jahr = QString::number(heute.year());
    t.monat = u"%1-%2"_s.arg(heute.year()).arg(heute.month(), 2, 10, QChar(u'0'));
    t.jahrEnde = Sql::praefixEnde(t.jahr);
    t.monatEnde = Sql::praefixEnde(t.monat);
    t.jetzt = jetzt;
    return t;
}

void liesAnzahlen(const QSqlDatabase &db, GfStatistik &s)
{
    s.aktiveBaustellen = static_cast<int>(wert(db, u"SELECT COUNT(*) FROM baustellen WHERE status = 'aktiv'"_s));
    s.offeneAngebote = static_cast<int>(wert(db, u"SELECT COUNT(*) FROM angebote WHERE status = 'offen'"_s));
    s.kundenAnzahl = static_cast<int>(wert(db, u"SELECT COUNT(*) FROM kunden"_s));
}

} // namespace

GfStatistik Repo::gfStatistik()
{
    const QSqlDatabase db = _d();
    const qint64 mikro = Plattform::jetztMikrosekunden();
    const Stichtag t = stichtag(mikro, _zeitText(mikro));
    GfStatistik s;
    liesUmsatz(db, t, s);
    liesOffene(db, t, s);
    BestandKopie &kopie = BestandKopie::store();
    s.lagerwert = Geld::euro(aufEigenemThread() && kopie.aktuell(db) ? kopie.lagerwert(db)
                                                                     : BestandKopie::liesLagerwert(db));
    liesStundenUndAusgaben(db, t, s);
    liesAnzahlen(db, s);
    return s;
}

QFuture<GfUebersicht> Repo::gfUebersicht(int forderungen)
{
    const QSqlDatabase db = _d();
    const qint64 mikro = Plattform::jetztMikrosekunden();
    const Stichtag t = stichtag(mikro, _zeitText(mikro));
    BestandKopie &kopie = BestandKopie::store();
    const bool ausKopie = kopie.aktuell(db);
    // The two workers each read about half; the paid invoices are the most rows, the re-order list without
    // the kept copy the longest read.
    QList<QFuture<GfUebersicht>> teile{
        imHintergrund<GfUebersicht>([t, ausKopie] {
            const QSqlDatabase db = _leser();
            GfUebersicht u;
            liesUmsatz(db, t, u.zahlen);
            liesAnzahlen(db, u.zahlen);
            if (!ausKopie) {
                u.zahlen.lagerwert = Geld::euro(BestandKopie::liesLagerwert(db));
                u.nachbestellen = Repo::i().nachbestellen();
            }
            return u;
        }),
        imHintergrund<GfUebersicht>([t, forderungen] {
            const QSqlDatabase db = _leser();
            GfUebersicht u;
            liesOffene(db, t, u.zahlen);
            liesStundenUndAusgaben(db, t, u.zahlen);
            u.forderungen = Repo::i().forderungen(true, forderungen);
            return u;
        }),
    };
    // The stock's figures from the kept list, as it stands now: a third worker goes through its shared
    // blocks, the hundreds of thousands of parts of a large store, while this thread goes on.
    std::exception_ptr fehler;
    if (ausKopie) {
        try {
            const Teilbestand alle = kopie.liste(db);
            const std::optional<qint64> wert = kopie.gemerkterLagerwert();
            auto versprechen = std::make_shared<QPromise<GfUebersicht>>();
            teile.append(versprechen->future());
            versprechen->start();
            QThreadPool::globalInstance()->start([versprechen, alle, wert] {
                try {
                    GfUebersicht u;
                    u.zahlen.lagerwert = Geld::euro(wert ? *wert : BestandKopie::lagerwert(alle));
                    u.nachbestellen = BestandKopie::knappe(alle);
                    versprechen->addResult(std::move(u));
                } catch (...) {
                    versprechen->setException(std::current_exception());
                }
                versprechen->finish();
            });
        } catch (...) {
            fehler = std::current_exception();
        }
    }
    return QtFuture::whenAll(teile.begin(), teile.end())
        .then(this, [ausKopie, fehler](const QList<QFuture<GfUebersicht>> &fertig) {
            if (fehler)
                std::rethrow_exception(fehler);
            const GfUebersicht erster = fertig[0].result();
            GfUebersicht u = fertig[1].result();
            u.zahlen.umsatzGesamt = erster.zahlen.umsatzGesamt;
            u.zahlen.umsatzJahr = erster.zahlen.umsatzJahr;
            u.zahlen.aktiveBaustellen = erster.zahlen.aktiveBaustellen;
            u.zahlen.offeneAngebote = erster.zahlen.offeneAngebote;
            u.zahlen.kundenAnzahl = erster.zahlen.kundenAnzahl;
            const GfUebersicht bestand = ausKopie ? fertig[2].result() : erster;
            u.zahlen.lagerwert = bestand.zahlen.lagerwert;
            u.nachbestellen = bestand.nachbestellen;
            return u;
        });
}
