// Follow-ups: payments falling due, rework deadlines and offers left open, counted in local calendar days.

#include "Repo.h"

#include "Datum.h"
#include "Plattform.h"
#include "Sql.h"
#include "Werte.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Payments are shown from three days before they fall due, rework from a week before, offers after two weeks.
constexpr qint64 zahlungVorlauf = 3;
constexpr qint64 nachbesserungVorlauf = 7;
constexpr qint64 angebotNachTagen = 14;

constexpr QStringView punkt = u" · ";

// The columns after the invoice's own in a receivables row.
enum { IBaName, IKName };

enum { ABaustelleId, ABis, ABaName, AId };
const QStringList abnahmeSpalten = {u"baustelle_id"_s, u"nachbesserung_bis"_s, u"ba_name"_s, u"id"_s};
enum { OId, ONummer, ODatum, OBauvorhaben, OKName };
const QStringList angebotSpalten = {u"id"_s, u"nummer"_s, u"datum"_s, u"bauvorhaben"_s, u"k_name"_s};

// Texts are put together piece by piece in a text with room for all of them: thousands of follow-ups, no
// text of their own for a count, an amount, a name or a number.
void haengeZahlAn(QString &ziel, quint64 zahl, int mindestens = 1)
{
    char16_t ziffern[20];
    int n = 0;
    do {
        ziffern[n++] = char16_t(u'0' + zahl % 10);
        zahl /= 10;
    } while (zahl || n < mindestens);
    while (n)
        ziel.append(QChar(ziffern[--n]));
}

// "n Tagen", "1 Tag"
void haengeTageAn(QString &ziel, qint64 n)
{
    if (n < 0)
        ziel.append(u'-');
    haengeZahlAn(ziel, n < 0 ? 0 - quint64(n) : quint64(n));
    ziel.append(n == 1 || n == -1 ? u" Tag" : u" Tagen");
}

// Two decimals and a decimal comma, never a thousands separator. The cents come from the product with 100
// where it lies clearly off the half between two cents: there its rounding is that of the exact value,
// which the general conversion gives; near the half, and for large or negative amounts, that one decides.
void haengeBetragAn(QString &ziel, double euro)
{
    if (euro >= 0 && euro < 1e9) {
        const double cent = euro * 100;
        const double ganz = std::floor(cent);
        const double rest = cent - ganz;
        if (std::abs(rest - 0.5) > 1e-4) {
            const quint64 c = quint64(ganz) + (rest > 0.5 ? 1 : 0);
            haengeZahlAn(ziel, c / 100);
            ziel.append(u',');
            haengeZahlAn(ziel, c % 100, 2);
            return;
        }
    }
    ziel.append(QString::number(euro, 'f', 2).replace(u'.', u','));
}

// Each follow-up is made in its place in a list: the reads decide only whether a row has one, and of
// which urgency.

// An open invoice's follow-up, due in n days (overdue below 0): none when it falls due later or leaves
// nothing to pay or to pay out; otherwise whether it is urgent.
std::optional<bool> zahlungDringend(const Bericht &b, const QDate &heute, qint64 &n)
{
    const std::optional<QDate> faellig = Datum::tag(b.faellig);
    if (!faellig)
        return std::nullopt;
    n = heute.daysTo(*faellig);
    // Progress payments that came to the total leave nothing to pay and nothing to pay out.
    if (n > zahlungVorlauf || (!b.betragZuZahlen() && !b.gutschrift()))
        return std::nullopt;
    // A credit is money the firm owes: never overdue on the customer's side, never urgent.
    return n < 0 && !b.gutschrift();
}

void fuelleZahlung(Wiedervorlage &w, Bericht &&b, qint64 n, const Sql::NachStelle &z)
{
    const bool gutschrift = b.gutschrift();
    w.titel.reserve(32 + b.nummer.size());
    if (gutschrift) {
        w.titel.append(u"Gutschrift auszahlen: ");
    } else if (n < 0) {
        w.titel.append(u"Zahlung überfällig: ");
    } else if (n == 0) {
        w.titel.append(u"Zahlung fällig heute: ");
    } else {
        w.titel.append(u"Zahlung fällig in ");
        haengeTageAn(w.titel, n);
        w.titel.append(u": ");
    }
    w.titel.append(b.nummer);
    // The party: the customer, or the site when it has none.
    w.text.reserve(80);
    z.haengeAn(w.text, z.istNull(IKName) ? IBaName : IKName);
    w.text.append(punkt);
    haengeBetragAn(w.text, gutschrift ? -b.betrag : b.betrag);
    w.text.append(u" €");
    if (gutschrift) {
        w.text.append(punkt);
        if (n < 0) {
            w.text.append(u"fällig seit ");
            haengeTageAn(w.text, -n);
        } else if (n == 0) {
            w.text.append(u"fällig heute");
        } else {
            w.text.append(u"fällig in ");
            haengeTageAn(w.text, n);
        }
    } else if (n < 0) {
        w.text.append(punkt);
        w.text.append(u"seit ");
        haengeTageAn(w.text, -n);
    }
    w.baustelleId = b.baustelle_id;
    w.bericht = std::move(b);
}

// A rework deadline's days from today (expired below 0), or none when it lies further ahead. `datum` is
// the text it is read into, again and again.
std::optional<qint64> fristTage(const Sql::NachStelle &z, const QDate &heute, QString &datum)
{
    datum.resize(0);
    z.haengeAn(datum, ABis);
    const std::optional<QDate> bis = Datum::tag(datum);
    if (!bis)
        return std::nullopt;
    const qint64 n = heute.daysTo(*bis);
    if (n > nachbesserungVorlauf)
        return std::nullopt;
    return n;
}

void fuelleFrist(Wiedervorlage &w, qint64 n, const Sql::NachStelle &z)
{
    if (n < 0) {
        w.titel = u"Nachbesserungsfrist abgelaufen"_s;
    } else if (n == 0) {
        w.titel = u"Nachbesserung bis heute"_s;
    } else {
        w.titel.reserve(40);
        w.titel.append(u"Nachbesserung bis in ");
        haengeTageAn(w.titel, n);
    }
    w.text.reserve(64);
    z.haengeAn(w.text, ABaName);
    w.text.append(punkt);
    w.text.append(u"Mängel aus der Abnahme beheben");
    w.baustelleId = z.id(ABaustelleId);
}

// How long an open offer has been open, or none before it is due to be followed up.
std::optional<qint64> angebotTage(const Sql::NachStelle &z, const QDate &heute, QString &datum)
{
    datum.resize(0);
    z.haengeAn(datum, ODatum);
    const std::optional<QDate> tag = Datum::tag(datum);
    if (!tag)
        return std::nullopt;
    const qint64 n = tag->daysTo(heute);
    if (n < angebotNachTagen)
        return std::nullopt;
    return n;
}

void fuelleAngebot(Wiedervorlage &w, qint64 n, const Sql::NachStelle &z)
{
    w.titel.reserve(40);
    w.titel.append(u"Angebot nachfassen: ");
    z.haengeAn(w.titel, ONummer);
    // The customer, or the offer's project when it has none.
    w.text.reserve(80);
    z.haengeAn(w.text, z.istNull(OKName) ? OBauvorhaben : OKName);
    w.text.append(punkt);
    w.text.append(u"offen seit ");
    haengeTageAn(w.text, n);
    w.angebotId = z.id(OId);
}

const QString abnahmenSql = u"SELECT a.baustelle_id, a.nachbesserung_bis, ba.name AS ba_name, a.id "
                            u"FROM abnahmen a JOIN baustellen ba ON ba.id = a.baustelle_id "
                            u"WHERE a.maengel <> '' AND a.nachbesserung_bis <> ''"_s;
const QString angeboteSql = u"SELECT a.id, a.nummer, a.datum, a.bauvorhaben, k.name AS k_name "
                            u"FROM angebote a LEFT JOIN kunden k ON k.id = a.kunde_id "
                            u"WHERE a.status = 'offen'"_s;

// A page reads only the rows that can be of its group; each row is still judged as above. A day as written
// at a text's start differs by at most two from the day it means (a zone, a time of 24:00), so the bounds
// keep three days' room, and a text that does not start with a day is always read.
const QString keinTag = u"NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'"_s;
QString tagText(const QDate &heute, qint64 tage) { return heute.addDays(tage).toString(Qt::ISODate); }

// The open invoices newest first off their own index, which holds what a page's choice needs: the rows a
// page passes over cost no read of the table.
const QString offeneRechnungenSql =
    u"SELECT b.*, ba.name AS ba_name, k.name AS k_name FROM berichte b INDEXED BY berichte_offen "
    u"JOIN baustellen ba ON ba.id = b.baustelle_id LEFT JOIN kunden k ON k.id = ba.kunde_id "
    u"WHERE b.status = 'offen' AND b.typ IN ('rechnung', 'abschlag')"_s;

} // namespace

QList<Wiedervorlage> Repo::wiedervorlagen()
{
    const QSqlDatabase db = _d();
    const QDate heute = Plattform::jetzt().date();
    // Read row by row rather than through forderungen(): each invoice moves into its follow-up uncopied.
    Sql::Leser forderungen(db, _forderungenSql(true));
    Sql::Leser abnahmen(db, abnahmenSql + u" ORDER BY a.id"_s);
    Sql::Leser angebote(db, angeboteSql + u" ORDER BY a.id"_s);

    // The urgent ones first, each group in the order it is read. Both lists have room for every row the
    // three reads gave last time: the urgent one so the others join it at its end without moving it, and
    // each follow-up is made in its place.
    const qsizetype hoechstens =
        forderungen.erwarteteZeilen() + abnahmen.erwarteteZeilen() + angebote.erwarteteZeilen();
    QList<Wiedervorlage> dringend;
    dringend.reserve(hoechstens);
    QList<Wiedervorlage> spaeter;
    spaeter.reserve(hoechstens);
    const auto neu = [&](bool istDringend) -> Wiedervorlage & {
        QList<Wiedervorlage> &liste = istDringend ? dringend : spaeter;
        Wiedervorlage &w = liste.emplaceBack();
        w.dringend = istDringend;
        return w;
    };
    // Dates are read into one text, again and again.
    QString datum;

    const Sql::Stellen forderungStellen(forderungen, BerichtInfo::spalten());
    const qsizetype info = Bericht::spalten().size();
    while (forderungen.next()) {
        Bericht b = Bericht::lies(forderungen, forderungStellen);
        qint64 n = 0;
        const std::optional<bool> istDringend = zahlungDringend(b, heute, n);
        if (!istDringend)
            continue;
        fuelleZahlung(neu(*istDringend), std::move(b), n, Sql::NachStelle(forderungen, forderungStellen, info));
    }

    const Sql::Stellen abnahmeStellen(abnahmen, abnahmeSpalten);
    while (abnahmen.next()) {
        const Sql::NachStelle z(abnahmen, abnahmeStellen);
        if (const std::optional<qint64> n = fristTage(z, heute, datum))
            fuelleFrist(neu(*n < 0), *n, z);
    }

    const Sql::Stellen angebotStellen(angebote, angebotSpalten);
    while (angebote.next()) {
        const Sql::NachStelle z(angebote, angebotStellen);
        if (const std::optional<qint64> n = angebotTage(z, heute, datum))
            fuelleAngebot(neu(false), *n, z);
    }

    dringend.append(std::move(spaeter));
    Sql::passeAn(dringend);
    return dringend;
}

QList<Wiedervorlage> Repo::wiedervorlagen(int hoechstens, WiedervorlagenStelle &ab)
{
    using G = WiedervorlagenStelle::Gruppe;
    const QSqlDatabase db = _d();
    const QDate heute = Plattform::jetzt().date();
    QList<Wiedervorlage> liste;
    liste.reserve(qMin(hoechstens, 1024));
    QString datum;
    // Each group is walked in its order from where the page before took its last row, and only as far as
    // this page takes rows: the statements step lazily along their indexes.
    while (ab.gruppe != G::Ende && liste.size() < hoechstens) {
        const bool dringend = ab.gruppe == G::Ueberfaellig || ab.gruppe == G::Abgelaufen;
        if (ab.gruppe == G::Ueberfaellig || ab.gruppe == G::Zahlungen) {
            QString sql = offeneRechnungenSql;
            QVariantList werte;
            if (ab.id) {
                sql += u" AND (b.datum, b.id) < (?, ?)"_s;
                werte << ab.datum << ab.id;
            }
            if (dringend) {
                sql += u" AND (b.faellig < ? OR b.faellig "_s + keinTag + u')';
                werte << tagText(heute, 3);
            } else {
                // Due within the days ahead, or a credit due by then.
                sql += u" AND (b.faellig "_s + keinTag
                       + u" OR (b.faellig < ? AND (b.faellig >= ? OR CAST(b.betrag AS REAL) < 0)))"_s;
                werte << tagText(heute, zahlungVorlauf + 3) << tagText(heute, -3);
            }
            Sql::Leser l(db, sql + u" ORDER BY b.datum DESC, b.id DESC"_s, werte);
            const Sql::Stellen stellen(l, BerichtInfo::spalten());
            const qsizetype info = Bericht::spalten().size();
            while (liste.size() < hoechstens && l.next()) {
                Bericht b = Bericht::lies(l, stellen);
                qint64 n = 0;
                if (zahlungDringend(b, heute, n) != std::optional(dringend))
                    continue;
                ab.datum = b.datum;
                ab.id = b.id.value_or(0);
                Wiedervorlage &w = liste.emplaceBack();
                w.dringend = dringend;
                fuelleZahlung(w, std::move(b), n, Sql::NachStelle(l, stellen, info));
            }
        } else if (ab.gruppe == G::Abgelaufen || ab.gruppe == G::Fristen) {
            QString sql = abnahmenSql + u" AND a.id > ?"_s;
            QVariantList werte{ab.id};
            if (dringend) {
                sql += u" AND (a.nachbesserung_bis < ? OR a.nachbesserung_bis "_s + keinTag + u')';
                werte << tagText(heute, 3);
            } else {
                sql += u" AND (a.nachbesserung_bis "_s + keinTag
                       + u" OR (a.nachbesserung_bis < ? AND a.nachbesserung_bis >= ?))"_s;
                werte << tagText(heute, nachbesserungVorlauf + 3) << tagText(heute, -3);
            }
            Sql::Leser l(db, sql + u" ORDER BY a.id"_s, werte);
            const Sql::Stellen stellen(l, abnahmeSpalten);
            while (liste.size() < hoechstens && l.next()) {
                const Sql::NachStelle z(l, stellen);
                const std::optional<qint64> n = fristTage(z, heute, datum);
                if (!n || (*n < 0) != dringend)
                    continue;
                ab.id = z.pflichtId(AId);
                Wiedervorlage &w = liste.emplaceBack();
                w.dringend = dringend;
                fuelleFrist(w, *n, z);
            }
        } else {
            Sql::Leser l(db,
                         angeboteSql + u" AND a.id > ? AND (a.datum < ? OR a.datum "_s + keinTag
                             + u") ORDER BY a.id"_s,
                         {ab.id, tagText(heute, -angebotNachTagen + 3)});
            const Sql::Stellen stellen(l, angebotSpalten);
            while (liste.size() < hoechstens && l.next()) {
                const Sql::NachStelle z(l, stellen);
                const std::optional<qint64> n = angebotTage(z, heute, datum);
                if (!n)
                    continue;
                ab.id = z.pflichtId(OId);
                fuelleAngebot(liste.emplaceBack(), *n, z);
            }
        }
        if (liste.size() < hoechstens)
            ab = {WiedervorlagenStelle::Gruppe(int(ab.gruppe) + 1), {}, 0};
    }
    return liste;
}
