/*
 * Fills a SQLite file with a large synthetic business store: customers, sites, parts, staff, stock
 * bookings, hours, reports, offers with their items, expenses, appointments and acceptances.
 * fuelle opens its own named connection, turns on foreign keys, and runs every table's filler in
 * one immediate transaction committed at the end. The fillers run in a fixed order because later
 * ones read the ids that earlier ones wrote. All values come from one generator with a fixed seed
 * and a fixed start time, so the same Groesse draws the same values in the same order. mal scales
 * the counts by a factor, and faktoren reads those factors from the command line.
 */
#include "GrosserBestand.h"

#include "Fehler.h"
#include "Sql.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace GrosserBestand {

namespace {

// Part i gets key i % 16, so part 10 gets "putze" and part 11 "farben", the two kinds teile marks
// as consumables.
const QStringList kategorieSchluessel = {
    u"rahmen"_s, u"boeden"_s, u"gelaender"_s, u"diagonalen"_s, u"spindeln"_s, u"verankerung"_s,
    u"konsolen"_s, u"rohre"_s, u"bretter"_s, u"leitern"_s, u"putze"_s, u"farben"_s,
    u"trockenbau"_s, u"kleinmaterial"_s, u"werkzeug"_s, u"sonstiges"_s,
};

// One prepared statement run once per row.
class Einfueger
{
public:
    // Prepares once, so each row only binds and executes; a statement the schema rejects throws
    // Fehler with the driver's text before any row is written.
    Einfueger(const QSqlDatabase &db, const QString &sql) : m_q(db)
    {
        if (!m_q.prepare(sql))
            throw Fehler(Sql::fehlerText(m_q.lastError()));
    }
    // Binds by position, so the list needs one value per placeholder, in order; a default QVariant
    // binds SQL NULL, which the fillers use for optional references. A failed insert throws, and
    // fuelle's catch then closes and removes the connection.
    void operator()(const QVariantList &werte)
    {
        for (qsizetype i = 0; i < werte.size(); ++i)
            m_q.bindValue(static_cast<int>(i), werte[i]);
        if (!m_q.exec())
            throw Fehler(Sql::fehlerText(m_q.lastError()));
    }

private:
    QSqlQuery m_q;
};

// Start plus the given seconds in local time with milliseconds, e.g. 3600 seconds gives
// "2019-01-01T08:00:00.000".
QString zeitpunkt(const QDateTime &start, qint64 sekunden)
{
    return start.addSecs(sekunden).toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s);
}

// All ids of the table in ascending order; the fillers pick references from these lists.
QList<qint64> ids(const QSqlDatabase &db, const QString &tabelle)
{
    QList<qint64> liste;
    QSqlQuery q = Sql::ausfuehren(db, u"SELECT id FROM "_s + tabelle + u" ORDER BY id"_s);
    while (q.next())
        liste << q.value(0).toLongLong();
    return liste;
}

// Every draw comes from one seeded generator in call order, so adding, removing or reordering a
// zahl call shifts every later value.
struct Fueller
{
    QSqlDatabase db;
    const Groesse &g;
    QRandomGenerator zufall{20260310};
    const QDateTime start{QDate(2019, 1, 1), QTime(7, 0)};

    // Returns 0 to bis - 1; bounded needs bis above zero, so callers check their id lists for
    // emptiness before eines.
    int zahl(int bis) { return static_cast<int>(zufall.bounded(bis)); }
    template <typename T>
    const T &eines(const QList<T> &liste) { return liste[zahl(static_cast<int>(liste.size()))]; }

    void kunden()
    {
        Einfueger rein(db, u"INSERT INTO kunden (name, adresse, vorname, nachname, strasse, plz, ort) "
                           u"VALUES (?, '', ?, ?, ?, ?, ?)"_s);
        // The postcode stays five digits: 10000 + i % 89999, so i = 89999 wraps back to 10000.
        for (int i = 0; i < g.kunden; ++i)
            rein({u"Kunde %1"_s.arg(i), u"Vorname %1"_s.arg(i), u"Nachname %1"_s.arg(i),
                  u"Lindenweg %1"_s.arg(i % 200), u"%1"_s.arg(10000 + i % 89999), u"Neustadt"_s});
    }

    void baustellen()
    {
        const QList<qint64> kundenIds = ids(db, u"kunden"_s);
        Einfueger rein(db, u"INSERT INTO baustellen (name, adresse, kunde_id, status, notizen, created_at) "
                           u"VALUES (?, ?, ?, ?, '', ?)"_s);
        // Sites are created 20 hours apart; every tenth has no customer, and every third (i % 3 ==
        // 0) is closed.
        for (int i = 0; i < g.baustellen; ++i) {
            // A site in ten has no customer; two in three are still running.
            const QVariant kunde = kundenIds.isEmpty() || i % 10 == 0 ? QVariant() : QVariant(eines(kundenIds));
            rein({u"Baustelle %1"_s.arg(i), u"Hauptstraße %1, 12345 Neustadt"_s.arg(i), kunde,
                  i % 3 == 0 ? u"abgeschlossen"_s : u"aktiv"_s, zeitpunkt(start, i * 3600LL * 20)});
        }
    }

    void teile()
    {
        Einfueger rein(db, u"INSERT INTO teile (kuerzel, name, kategorie, beschreibung, bestand, created_at, "
                           u"verbrauch, einheit, preis_ek, preis_vk, mindestbestand) "
                           u"VALUES (?, ?, ?, '', ?, ?, ?, 'Stk.', ?, ?, ?)"_s);
        // Short codes count in hundreds, e.g. part 1234 becomes "GB 12-34". Stock is 50 to 549 and
        // buying price 1.00 to 50.99; a selling price is set only when zahl(3) draws 0, and a
        // minimum stock of 10 only when zahl(4) draws 0. A braced list evaluates its values left
        // to right, so the draws keep the same order on every compiler.
        for (int i = 0; i < g.teile; ++i) {
            const QString kategorie = kategorieSchluessel[i % kategorieSchluessel.size()];
            const bool verbrauch = kategorie == u"putze"_s || kategorie == u"farben"_s;
            rein({u"GB %1-%2"_s.arg(i / 100).arg(i % 100), u"Teil %1"_s.arg(i), kategorie, 50 + zahl(500),
                  zeitpunkt(start, i), verbrauch ? 1 : 0, 1.0 + zahl(5000) / 100.0, zahl(3) ? 0.0 : 2.0 + zahl(8000) / 100.0,
                  zahl(4) ? 0 : 10});
        }
    }

    void mitarbeiter()
    {
        Einfueger rein(db, u"INSERT INTO mitarbeiter (name, telefon, stundenlohn, verrechnungssatz, notizen, aktiv) "
                           u"VALUES (?, '', ?, ?, '', ?)"_s);
        // Hourly wage 18 to 27; odd indices have no charge rate, and every seventh person (i % 7
        // == 0) is inactive.
        for (int i = 0; i < g.mitarbeiter; ++i)
            rein({u"Mitarbeiter %1"_s.arg(i), 18.0 + i % 10, i % 2 ? 0.0 : 45.0, i % 7 ? 1 : 0});
    }

    void buchungen()
    {
        const QList<qint64> teilIds = ids(db, u"teile"_s);
        const QList<qint64> baustellenIds = ids(db, u"baustellen"_s);
        // Without parts or sites there is nothing to book against, so no rows are written.
        if (teilIds.isEmpty() || baustellenIds.isEmpty())
            return;
        Einfueger rein(db, u"INSERT INTO buchungen (teil_id, baustelle_id, menge, notiz, datum, verbrauch) "
                           u"VALUES (?, ?, ?, '', ?, 0)"_s);
        // One booking every ten minutes; i % 4 == 3 returns 1 to 5 units as a negative amount, the
        // others take out 1 to 20.
        for (int i = 0; i < g.buchungen; ++i) {
            // Three bookings in four take units out, the fourth brings some back.
            const int menge = i % 4 == 3 ? -(1 + zahl(5)) : 1 + zahl(20);
            rein({eines(teilIds), eines(baustellenIds), menge, zeitpunkt(start, i * 600LL)});
        }
    }

    void stunden()
    {
        const QList<qint64> mitarbeiterIds = ids(db, u"mitarbeiter"_s);
        const QList<qint64> baustellenIds = ids(db, u"baustellen"_s);
        if (mitarbeiterIds.isEmpty() || baustellenIds.isEmpty())
            return;
        Einfueger rein(db, u"INSERT INTO stunden (mitarbeiter_id, baustelle_id, datum, stunden, notiz, start_min, "
                           u"ende_min, pause_min) VALUES (?, ?, ?, ?, '', ?, ?, 30)"_s);
        // Start is 360 to 539 minutes (6:00 to 8:59) and the end 240 to 599 minutes later; hours
        // are net of the 30-minute break, e.g. 420 to 900 gives (900 - 420 - 30) / 60 = 7.5. Dates
        // fall within 2600 days of the start.
        for (int i = 0; i < g.stunden; ++i) {
            const int beginn = 360 + zahl(180);
            const int ende = beginn + 240 + zahl(360);
            rein({eines(mitarbeiterIds), eines(baustellenIds), start.date().addDays(zahl(2600)).toString(Qt::ISODate),
                  (ende - beginn - 30) / 60.0, beginn, ende});
        }
    }

    void berichte()
    {
        const QList<qint64> baustellenIds = ids(db, u"baustellen"_s);
        if (baustellenIds.isEmpty())
            return;
        Einfueger rein(db, u"INSERT INTO berichte (baustelle_id, typ, nummer, datum, material_kosten, "
                           u"stunden_kosten, betrag, status, faellig, bezahlt_am) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
        QHash<int, int> jeJahr;
        // One report every five hours. Draw 0 is an interim report with no number or status; the
        // others are numbered per year, e.g. "RE-2019-001", with the count restarting each year.
        // Down payments (draw 1) carry no material or hour costs. Two in three are paid, due 14
        // days on and paid after 10.
        for (int i = 0; i < g.berichte; ++i) {
            const qint64 sekunden = i * 3600LL * 5;
            const QDateTime am = start.addSecs(sekunden);
            const int art = zahl(4);
            if (art == 0) {
                rein({eines(baustellenIds), u"zwischenbericht"_s, u""_s, zeitpunkt(start, sekunden), 500.0, 800.0,
                      0.0, u""_s, u""_s, u""_s});
                continue;
            }
            const int jahr = am.date().year();
            const QString nummer = u"RE-%1-%2"_s.arg(jahr).arg(++jeJahr[jahr], 3, 10, QChar(u'0'));
            const bool bezahlt = zahl(3) != 0;
            rein({eines(baustellenIds), art == 1 ? u"abschlag"_s : u"rechnung"_s, nummer, zeitpunkt(start, sekunden),
                  art == 1 ? 0.0 : 700.0, art == 1 ? 0.0 : 1200.0, 100.0 + zahl(900000) / 100.0,
                  bezahlt ? u"bezahlt"_s : u"offen"_s, zeitpunkt(start, sekunden + 14 * 86400),
                  bezahlt ? zeitpunkt(start, sekunden + 10 * 86400) : u""_s});
        }
    }

    void angebote()
    {
        const QList<qint64> kundenIds = ids(db, u"kunden"_s);
        const QList<qint64> baustellenIds = ids(db, u"baustellen"_s);
        Einfueger rein(db, u"INSERT INTO angebote (nummer, datum, kunde_id, baustelle_id, bauvorhaben, adresse, "
                           u"status, notiz) VALUES (?, ?, ?, ?, ?, ?, ?, '')"_s);
        QHash<int, int> jeJahr;
        // Offers come every eleven hours and are numbered per year like reports, e.g.
        // "AN-2019-001"; every eighth has no customer, and only accepted ones (i % 3 == 1) get a
        // site.
        for (int i = 0; i < g.angebote; ++i) {
            const qint64 sekunden = i * 3600LL * 11;
            const int jahr = start.addSecs(sekunden).date().year();
            // One offer in three is still open, one accepted with its site, the rest rejected.
            const int art = i % 3;
            const QVariant kunde = kundenIds.isEmpty() || i % 8 == 0 ? QVariant() : QVariant(eines(kundenIds));
            const QVariant baustelle = art == 1 && !baustellenIds.isEmpty() ? QVariant(eines(baustellenIds)) : QVariant();
            rein({u"AN-%1-%2"_s.arg(jahr).arg(++jeJahr[jahr], 3, 10, QChar(u'0')), zeitpunkt(start, sekunden), kunde,
                  baustelle, u"Bauvorhaben %1"_s.arg(i), u"Ahornweg %1, 12345 Neustadt"_s.arg(i % 300),
                  art == 0 ? u"offen"_s : art == 1 ? u"angenommen"_s : u"abgelehnt"_s});
        }
    }

    void angebotPosten()
    {
        const QList<qint64> angebotIds = ids(db, u"angebote"_s);
        if (angebotIds.isEmpty())
            return;
        Einfueger rein(db, u"INSERT INTO angebot_posten (angebot_id, pos, bezeichnung, menge, einheit, einzelpreis) "
                           u"VALUES (?, ?, ?, ?, 'm²', ?)"_s);
        // Items go round-robin: item i belongs to offer i % n at position i / n, e.g. with 3
        // offers item 7 goes to the second offer at position 2, so each offer's positions run 0,
        // 1, 2 without gaps.
        for (int i = 0; i < g.angebotPosten; ++i)
            rein({angebotIds[i % angebotIds.size()], i / angebotIds.size(), u"Leistung %1"_s.arg(i),
                  1.0 + zahl(400), 5.0 + zahl(15000) / 100.0});
    }

    void ausgaben()
    {
        const QList<qint64> baustellenIds = ids(db, u"baustellen"_s);
        const QList<qint64> mitarbeiterIds = ids(db, u"mitarbeiter"_s);
        Einfueger rein(db, u"INSERT INTO ausgaben (datum, typ, betrag, km, beschreibung, kategorie, baustelle_id, "
                           u"mitarbeiter_id, erstattet) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
        // Day by day up to the benchmarks' present, so this month and this year have their share.
        const int tage = static_cast<int>(start.date().daysTo(QDate(2026, 3, 10)));
        for (int i = 0; i < g.ausgaben; ++i) {
            const bool fahrt = i % 4 == 0;
            const double km = fahrt ? 5.0 + zahl(200) : 0.0;
            const QVariant baustelle = baustellenIds.isEmpty() || i % 3 == 0 ? QVariant() : QVariant(eines(baustellenIds));
            const QVariant mitarbeiter =
                mitarbeiterIds.isEmpty() || i % 5 != 0 ? QVariant() : QVariant(eines(mitarbeiterIds));
            // i * tage / g.ausgaben grows from the start day towards the present; the product is
            // taken in 64 bits, and the division only runs inside the loop, where the count is at
            // least 1. Every fourth entry is a trip costed at 0.3 per km, every third has no site,
            // and only every fifth names an employee.
            rein({start.date().addDays(static_cast<qint64>(i) * tage / g.ausgaben).toString(Qt::ISODate),
                  fahrt ? u"fahrt"_s : u"ausgabe"_s, fahrt ? km * 0.3 : 1.0 + zahl(50000) / 100.0, km,
                  u"Ausgabe %1"_s.arg(i), fahrt ? u"Fahrt"_s : u"Material"_s, baustelle, mitarbeiter, zahl(2)});
        }
    }

    void termine()
    {
        const QList<qint64> baustellenIds = ids(db, u"baustellen"_s);
        Einfueger rein(db, u"INSERT INTO termine (titel, datum, zeit, baustelle_id, notiz, erledigt) "
                           u"VALUES (?, ?, ?, ?, '', ?)"_s);
        const QDate heute(2026, 3, 10);
        // Appointments reach 60 days past the fixed present; those before it are marked done,
        // every third has no time, and the rest fall on a quarter hour from 07:00 to 16:45.
        const int tage = static_cast<int>(start.date().daysTo(heute)) + 60;
        for (int i = 0; i < g.termine; ++i) {
            const QDate tag = start.date().addDays(static_cast<qint64>(i) * tage / g.termine);
            const QVariant baustelle = baustellenIds.isEmpty() || i % 4 == 0 ? QVariant() : QVariant(eines(baustellenIds));
            rein({u"Termin %1"_s.arg(i), tag.toString(Qt::ISODate),
                  i % 3 == 0 ? u""_s : u"%1:%2"_s.arg(7 + zahl(10), 2, 10, QChar(u'0')).arg(zahl(4) * 15, 2, 10, QChar(u'0')),
                  baustelle, tag < heute ? 1 : 0});
        }
    }

    void abnahmen()
    {
        const QList<qint64> baustellenIds = ids(db, u"baustellen"_s);
        if (baustellenIds.isEmpty())
            return;
        Einfueger rein(db, u"INSERT INTO abnahmen (baustelle_id, datum, leistung, maengel, nachbesserung_bis, "
                           u"unterzeichner, unterschrift_datei, created_at) VALUES (?, ?, ?, ?, ?, ?, '', ?)"_s);
        // One acceptance every 27 hours, with sites taken in turn by index.
        for (int i = 0; i < g.abnahmen; ++i) {
            const qint64 sekunden = i * 3600LL * 27;
            const QDate tag = start.addSecs(sekunden).date();
            // One acceptance in three found defects, with a deadline two weeks on.
            const bool maengel = i % 3 == 0;
            rein({baustellenIds[i % baustellenIds.size()], tag.toString(Qt::ISODate), u"Gerüst gestellt"_s,
                  maengel ? u"Bordbrett fehlt"_s : u""_s, maengel ? tag.addDays(14).toString(Qt::ISODate) : u""_s,
                  u"Bauherr %1"_s.arg(i), zeitpunkt(start, sekunden)});
        }
    }
};

} // namespace

// Multiplies each of the twelve counts by the factor, e.g. factor 4 gives four times as many
// bookings as the default Groesse.
Groesse mal(int faktor)
{
    Groesse g;
    for (int *anzahl : {&g.kunden, &g.baustellen, &g.teile, &g.mitarbeiter, &g.buchungen, &g.stunden, &g.berichte,
                        &g.angebote, &g.angebotPosten, &g.ausgaben, &g.termine, &g.abnahmen})
        *anzahl *= faktor;
    return g;
}

// Skips the program name and strips every 'x', so "4x" and "x4" both read 4; anything unreadable
// or outside 1 to 64 ends the program with the usage text, and no arguments give the single factor
// 1.
QList<int> faktoren(const QStringList &argumente)
{
    QList<int> liste;
    for (const QString &a : argumente.mid(1)) {
        bool ok = false;
        const int f = QString(a).remove(u'x').toInt(&ok);
        if (!ok || f < 1 || f > 64)
            qFatal("usage: %s [factor of the large store, 1 to 64, e.g. 1 4 16]...",
                   qPrintable(argumente.value(0)));
        liste << f;
    }
    return liste.isEmpty() ? QList<int>{1} : liste;
}

// The inner scope destroys the local handle before removeDatabase, which Qt needs in order to drop
// a connection; the catch resets the handle for the same reason before rethrowing.
void fuelle(const QString &dbDatei, const Groesse &groesse)
{
    const QString name = u"grosser_bestand"_s;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(dbDatei);
        if (!db.open())
            throw Fehler(Sql::fehlerText(db.lastError()));
        try {
            // Foreign keys are checked on each insert, which is why the fillers must run parents
            // first.
            Sql::ausfuehren(db, u"PRAGMA foreign_keys = ON"_s);
            // Room for every page the fill touches: millions of bookings go into their indexes in no order,
            // and with the engine's small default cache each insert would read and write pages through
            // the file again.
            Sql::ausfuehren(db, u"PRAGMA cache_size = -2000000"_s);
            // One immediate transaction takes the write lock at once and commits all rows together
            // instead of once per insert.
            Transaktion t(db, Transaktion::Art::Sofort);
            Fueller f{db, groesse};
            f.kunden();
            f.baustellen();
            f.teile();
            f.mitarbeiter();
            f.buchungen();
            f.stunden();
            f.berichte();
            f.angebote();
            f.angebotPosten();
            f.ausgaben();
            f.termine();
            f.abnahmen();
            t.commit();
        } catch (...) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace GrosserBestand
