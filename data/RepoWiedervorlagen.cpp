// Follow-ups: payments falling due, rework deadlines and offers left open, counted in local calendar days.

#include "Repo.h"

#include "Datum.h"
#include "Plattform.h"
#include "Sql.h"
#include "Werte.h"

#include <QStringBuilder>
#include <algorithm>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace {

// Payments are shown from three days before they fall due, rework from a week before, offers after two weeks.
constexpr qint64 zahlungVorlauf = 3;
constexpr qint64 nachbesserungVorlauf = 7;
constexpr qint64 angebotNachTagen = 14;

const QString punkt = u" · "_s;

enum { ABaustelleId, ABis, ABaName };
const QStringList abnahmeSpalten = {u"baustelle_id"_s, u"nachbesserung_bis"_s, u"ba_name"_s};
enum { OId, ONummer, ODatum, OBauvorhaben, OKName };
const QStringList angebotSpalten = {u"id"_s, u"nummer"_s, u"datum"_s, u"bauvorhaben"_s, u"k_name"_s};

// A count of days, "n Tagen", written straight into the text it stands in: thousands of follow-ups, no text
// of its own each.
class Tage
{
public:
    explicit Tage(qint64 n)
    {
        constexpr std::u16string_view tagen = u" Tagen";
        m_anfang -= qsizetype(tagen.size());
        std::copy(tagen.begin(), tagen.end(), m_zeichen + m_anfang);
        const bool negativ = n < 0;
        quint64 rest = negativ ? 0 - quint64(n) : quint64(n);
        do {
            m_zeichen[--m_anfang] = char16_t(u'0' + rest % 10);
            rest /= 10;
        } while (rest);
        if (negativ)
            m_zeichen[--m_anfang] = u'-';
    }
    QStringView text() const { return QStringView(m_zeichen + m_anfang, std::size(m_zeichen) - m_anfang); }

private:
    char16_t m_zeichen[27];
    qsizetype m_anfang = std::size(m_zeichen);
};

// Two decimals and a decimal comma, never a thousands separator.
QString betrag(double euro)
{
    return QString::number(euro, 'f', 2).replace(u'.', u',');
}

} // namespace

QList<Wiedervorlage> Repo::wiedervorlagen()
{
    const QSqlDatabase db = _d();
    const QDate heute = Plattform::jetzt().date();
    // The urgent ones first, each group in the order it is read.
    QList<Wiedervorlage> dringend;
    QList<Wiedervorlage> spaeter;
    const auto neu = [&](Wiedervorlage &&w) { (w.dringend ? dringend : spaeter).append(std::move(w)); };

    // Read row by row rather than through forderungen(): each invoice moves into its follow-up uncopied.
    Sql::Leser forderungen(db, _forderungenSql(true));
    const Sql::Stellen forderungStellen(forderungen, BerichtInfo::spalten());
    while (forderungen.next()) {
        BerichtInfo f = BerichtInfo::lies(forderungen, forderungStellen);
        const std::optional<QDate> faellig = Datum::tag(f.bericht.faellig);
        if (!faellig)
            continue;
        const qint64 n = heute.daysTo(*faellig);
        if (n > zahlungVorlauf)
            continue;
        Wiedervorlage w;
        const QString &nummer = f.bericht.nummer;
        w.titel = n < 0    ? QString(u"Zahlung überfällig: "_s % nummer)
                  : n == 0 ? QString(u"Zahlung fällig heute: "_s % nummer)
                           : QString(u"Zahlung fällig in "_s % Tage(n).text() % u": "_s % nummer);
        const QString &partei = f.k_name ? *f.k_name : f.ba_name;
        const QString summe = betrag(f.bericht.betrag);
        w.text = n < 0 ? QString(partei % punkt % summe % u" €"_s % punkt % u"seit "_s % Tage(-n).text())
                       : QString(partei % punkt % summe % u" €"_s);
        w.dringend = n < 0;
        w.baustelleId = f.bericht.baustelle_id;
        w.bericht = std::move(f.bericht);
        neu(std::move(w));
    }

    Sql::Leser abnahmen(db, u"SELECT a.baustelle_id, a.nachbesserung_bis, ba.name AS ba_name "
                            u"FROM abnahmen a JOIN baustellen ba ON ba.id = a.baustelle_id "
                            u"WHERE a.maengel <> '' AND a.nachbesserung_bis <> '' ORDER BY a.id"_s);
    const Sql::Stellen abnahmeStellen(abnahmen, abnahmeSpalten);
    while (abnahmen.next()) {
        const Sql::NachStelle z(abnahmen, abnahmeStellen);
        const std::optional<QDate> bis = Datum::tag(z.text(ABis));
        if (!bis)
            continue;
        const qint64 n = heute.daysTo(*bis);
        if (n > nachbesserungVorlauf)
            continue;
        neu({
            .titel = n < 0    ? u"Nachbesserungsfrist abgelaufen"_s
                     : n == 0 ? u"Nachbesserung bis heute"_s
                              : QString(u"Nachbesserung bis in "_s % Tage(n).text()),
            .text = z.text(ABaName) % punkt % u"Mängel aus der Abnahme beheben"_s,
            .dringend = n < 0,
            .baustelleId = z.id(ABaustelleId),
        });
    }

    Sql::Leser angebote(db, u"SELECT a.id, a.nummer, a.datum, a.bauvorhaben, k.name AS k_name "
                            u"FROM angebote a LEFT JOIN kunden k ON k.id = a.kunde_id "
                            u"WHERE a.status = 'offen' ORDER BY a.id"_s);
    const Sql::Stellen angebotStellen(angebote, angebotSpalten);
    while (angebote.next()) {
        const Sql::NachStelle z(angebote, angebotStellen);
        const std::optional<QDate> datum = Datum::tag(z.text(ODatum));
        if (!datum)
            continue;
        const qint64 n = datum->daysTo(heute);
        if (n < angebotNachTagen)
            continue;
        const std::optional<QString> kunde = z.optText(OKName);
        spaeter.append({
            .titel = u"Angebot nachfassen: "_s % z.text(ONummer),
            .text = (kunde ? *kunde : z.text(OBauvorhaben)) % punkt % u"offen seit "_s % Tage(n).text(),
            .angebotId = z.id(OId),
        });
    }

    dringend.append(std::move(spaeter));
    return dringend;
}
