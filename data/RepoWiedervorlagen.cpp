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

enum { ABaustelleId, ABis, ABaName };
const QStringList abnahmeSpalten = {u"baustelle_id"_s, u"nachbesserung_bis"_s, u"ba_name"_s};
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

} // namespace

QList<Wiedervorlage> Repo::wiedervorlagen()
{
    const QSqlDatabase db = _d();
    const QDate heute = Plattform::jetzt().date();
    // Read row by row rather than through forderungen(): each invoice moves into its follow-up uncopied.
    Sql::Leser forderungen(db, _forderungenSql(true));
    Sql::Leser abnahmen(db, u"SELECT a.baustelle_id, a.nachbesserung_bis, ba.name AS ba_name "
                            u"FROM abnahmen a JOIN baustellen ba ON ba.id = a.baustelle_id "
                            u"WHERE a.maengel <> '' AND a.nachbesserung_bis <> '' ORDER BY a.id"_s);
    Sql::Leser angebote(db, u"SELECT a.id, a.nummer, a.datum, a.bauvorhaben, k.name AS k_name "
                            u"FROM angebote a LEFT JOIN kunden k ON k.id = a.kunde_id "
                            u"WHERE a.status = 'offen' ORDER BY a.id"_s);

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
        const std::optional<QDate> faellig = Datum::tag(b.faellig);
        if (!faellig)
            continue;
        const qint64 n = heute.daysTo(*faellig);
        // Progress payments that came to the total leave nothing to pay and nothing to pay out.
        if (n > zahlungVorlauf || (!b.betragZuZahlen() && !b.gutschrift()))
            continue;
        const Sql::NachStelle z(forderungen, forderungStellen, info);
        // A credit is money the firm owes: never overdue on the customer's side, never urgent.
        const bool gutschrift = b.gutschrift();
        Wiedervorlage &w = neu(n < 0 && !gutschrift);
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

    const Sql::Stellen abnahmeStellen(abnahmen, abnahmeSpalten);
    while (abnahmen.next()) {
        const Sql::NachStelle z(abnahmen, abnahmeStellen);
        datum.resize(0);
        z.haengeAn(datum, ABis);
        const std::optional<QDate> bis = Datum::tag(datum);
        if (!bis)
            continue;
        const qint64 n = heute.daysTo(*bis);
        if (n > nachbesserungVorlauf)
            continue;
        Wiedervorlage &w = neu(n < 0);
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

    const Sql::Stellen angebotStellen(angebote, angebotSpalten);
    while (angebote.next()) {
        const Sql::NachStelle z(angebote, angebotStellen);
        datum.resize(0);
        z.haengeAn(datum, ODatum);
        const std::optional<QDate> tag = Datum::tag(datum);
        if (!tag)
            continue;
        const qint64 n = tag->daysTo(heute);
        if (n < angebotNachTagen)
            continue;
        Wiedervorlage &w = neu(false);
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

    dringend.append(std::move(spaeter));
    Sql::passeAn(dringend);
    return dringend;
}
