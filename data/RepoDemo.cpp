// Sample data for demo mode: a small, consistent firm whose dates all lie relative to the moment of the fill,
// so the demo always looks current (an invoice overdue by six days, an appointment today).

#include "Repo.h"

#include "Plattform.h"
#include "Sql.h"

using namespace Qt::Literals::StringLiterals;

namespace {
// Microseconds in a day of 24 hours: 86,400 seconds × 1,000,000.
constexpr qint64 tagMikro = 86'400'000'000LL;
} // namespace

// Fills the sample firm only into a database that has no customers yet, inside the one transaction
// opened below.
void Repo::_demoFuellen()
{
    const QSqlDatabase db = _d();
    // One transaction: a fill that fails leaves the database without customers, so the next start fills again.
    Transaktion t(db, Transaktion::Art::Sofort);
    // Any existing customer means the database already holds data, so nothing is written. This
    // makes the fill a once-only step per database.
    if (Sql::wert(db, u"SELECT COUNT(*) FROM kunden"_s).toLongLong() > 0)
        return;

    // Now plus or minus whole days of 24 hours, read anew for each value; a day is the date part.
    const auto zeit = [](qint64 tage) { return _zeitText(Plattform::jetztMikrosekunden() + tage * tagMikro); };
    // For example, tag(-1) gives yesterday's date and tag(0) today's.
    const auto tag = [&zeit](qint64 tage) { return zeit(tage).left(10); };
    // Returns the new row's id, which later rows use to link customers, sites, staff and
    // documents.
    const auto rein = [&db](const QString &tabelle, const QVariantMap &zeile) {
        return Sql::einfuegen(db, tabelle, zeile);
    };
    // The current year builds the sample numbers, such as RE-<year>-001 and AN-<year>-001.
    const QString jahr = QString::number(Plattform::jetzt().date().year());

    // The firm customer. It is linked to site b and to the offer.
    const qint64 k1 = rein(u"kunden"_s, {{u"name"_s, u"Musterbau GmbH"_s},
                                         {u"anrede"_s, u"Firma"_s},
                                         {u"firma"_s, u"Musterbau GmbH"_s},
                                         {u"strasse"_s, u"Industriestraße 12"_s},
                                         {u"plz"_s, u"12345"_s},
                                         {u"ort"_s, u"Musterstadt"_s},
                                         {u"telefon"_s, u"01234 345678"_s},
                                         {u"email"_s, u"info@musterbau.example"_s},
                                         {u"ustid"_s, u"DE123456789"_s},
                                         {u"kundennummer"_s, u"K-1001"_s}});
    // The private customer. It is linked to site a.
    const qint64 k2 = rein(u"kunden"_s, {{u"name"_s, u"Max Mustermann"_s},
                                         {u"anrede"_s, u"Herr"_s},
                                         {u"vorname"_s, u"Max"_s},
                                         {u"nachname"_s, u"Mustermann"_s},
                                         {u"strasse"_s, u"Musterweg 3"_s},
                                         {u"plz"_s, u"23456"_s},
                                         {u"ort"_s, u"Beispielheim"_s},
                                         {u"telefon"_s, u"0160 2345678"_s},
                                         {u"email"_s, u"max.mustermann@mail.example"_s},
                                         {u"kundennummer"_s, u"K-1002"_s}});
    // Its id is not kept, and no sample row refers to it.
    rein(u"kunden"_s, {{u"name"_s, u"Erika Beispiel"_s},
                       {u"anrede"_s, u"Frau"_s},
                       {u"vorname"_s, u"Erika"_s},
                       {u"nachname"_s, u"Beispiel"_s},
                       {u"strasse"_s, u"Beispielallee 8"_s},
                       {u"plz"_s, u"34567"_s},
                       {u"ort"_s, u"Musterdorf"_s},
                       {u"kundennummer"_s, u"K-1003"_s}});

    // Site a, active and created 30 days ago. It gets the first three days of hours and the
    // even-indexed part bookings.
    const qint64 a = rein(u"baustellen"_s, {{u"name"_s, u"EFH Musterweg 3"_s},
                                            {u"adresse"_s, u"Musterweg 3, 23456 Beispielheim"_s},
                                            {u"kunde_id"_s, k2},
                                            {u"status"_s, u"aktiv"_s},
                                            {u"created_at"_s, zeit(-30)}});
    const qint64 b = rein(u"baustellen"_s, {{u"name"_s, u"Fassade Industriestraße"_s},
                                            {u"adresse"_s, u"Industriestraße 12, 12345 Musterstadt"_s},
                                            {u"kunde_id"_s, k1},
                                            {u"status"_s, u"aktiv"_s},
                                            {u"created_at"_s, zeit(-14)}});
    // Finished and oldest, with no kunde_id. In the stock list ordering it comes after the active
    // sites.
    rein(u"baustellen"_s, {{u"name"_s, u"Garage Beispielallee (fertig)"_s},
                           {u"adresse"_s, u"Beispielallee 8, 34567 Musterdorf"_s},
                           {u"status"_s, u"abgeschlossen"_s},
                           {u"created_at"_s, zeit(-90)}});

    // An hourly wage of 28 against a billing rate of 52 per hour.
    const qint64 m1 = rein(u"mitarbeiter"_s,
                           {{u"name"_s, u"Anton Arbeiter"_s}, {u"stundenlohn"_s, 28.0}, {u"verrechnungssatz"_s, 52.0}});
    const qint64 m2 = rein(u"mitarbeiter"_s,
                           {{u"name"_s, u"Bernd Bauer"_s}, {u"stundenlohn"_s, 24.0}, {u"verrechnungssatz"_s, 45.0}});

    // 7:00 to 15:30 with half an hour's break.
    for (int i = 1; i <= 5; ++i)
        rein(u"stunden"_s, {{u"mitarbeiter_id"_s, i % 2 ? m2 : m1},
                            {u"baustelle_id"_s, i <= 3 ? a : b},
                            {u"datum"_s, tag(-i)},
                            {u"stunden"_s, 8.0},
                            {u"start_min"_s, 420},
                            {u"ende_min"_s, 930},
                            {u"pause_min"_s, 30},
                            {u"notiz"_s, u""_s}});

    // The demo adds no parts of its own. It uses up to eight parts already in the teile table,
    // lowest ids first. If there are none, the loop and the shortage step below do nothing.
    QList<qint64> teile;
    QSqlQuery q = Sql::ausfuehren(db, u"SELECT id FROM teile ORDER BY id LIMIT 8"_s);
    while (q.next())
        teile << q.value(0).toLongLong();
    // Each part's stock is set to 40, and k+6 units go to site a for even k or site b for odd k,
    // dated 10-k days back. For example, k=0 books 6 units to a ten days ago, and k=7 books 13
    // units to b three days ago.
    for (qsizetype k = 0; k < teile.size(); ++k) {
        _aktualisiere(db, u"teile"_s, {{u"bestand"_s, 40}}, teile[k]);
        rein(u"buchungen"_s, {{u"teil_id"_s, teile[k]},
                              {u"baustelle_id"_s, k % 2 ? b : a},
                              {u"menge"_s, static_cast<int>(k) + 6},
                              {u"datum"_s, zeit(-(10 - k))},
                              {u"notiz"_s, u""_s}});
    }
    // The first part runs short: 2 owned, 6 of them on site A, 10 wanted in the warehouse.
    if (!teile.isEmpty())
        _aktualisiere(db, u"teile"_s, {{u"bestand"_s, 2}, {u"mindestbestand"_s, 10}}, teile.first());

    // Net 1,450 + 3,120 = 4,570, and 4,570 × 1.19 = 5,438.30 gross. It was due six days ago and is
    // still open, so it shows as overdue.
    rein(u"berichte"_s, {{u"baustelle_id"_s, a},
                         {u"typ"_s, u"rechnung"_s},
                         {u"nummer"_s, u"RE-"_s + jahr + u"-001"_s},
                         {u"datum"_s, zeit(-20)},
                         {u"material_kosten"_s, 1450.0},
                         {u"stunden_kosten"_s, 3120.0},
                         {u"betrag"_s, 5438.3},
                         {u"status"_s, u"offen"_s},
                         {u"faellig"_s, zeit(-6)}});
    // A progress invoice already paid two days ago although it falls due only in six days. It is
    // therefore excluded from the open total.
    rein(u"berichte"_s, {{u"baustelle_id"_s, b},
                         {u"typ"_s, u"abschlag"_s},
                         {u"nummer"_s, u"RE-"_s + jahr + u"-002"_s},
                         {u"datum"_s, zeit(-8)},
                         {u"material_kosten"_s, 0.0},
                         {u"stunden_kosten"_s, 0.0},
                         {u"betrag"_s, 2000.0},
                         {u"status"_s, u"bezahlt"_s},
                         {u"faellig"_s, zeit(6)},
                         {u"bezahlt_am"_s, zeit(-2)}});

    const qint64 angebot = rein(u"angebote"_s, {{u"nummer"_s, u"AN-"_s + jahr + u"-001"_s},
                                                {u"kunde_id"_s, k1},
                                                {u"bauvorhaben"_s, u"WDVS Bürogebäude"_s},
                                                {u"adresse"_s, u"Industriestraße 12, 12345 Musterstadt"_s},
                                                {u"datum"_s, zeit(-21)},
                                                {u"status"_s, u"offen"_s},
                                                {u"notiz"_s, u""_s}});
    // 240 m² at 145 per m² gives 34,800 for the only item of the offer.
    rein(u"angebot_posten"_s, {{u"angebot_id"_s, angebot},
                               {u"bezeichnung"_s, u"Fassadendämmung WDVS 140 mm inkl. Oberputz"_s},
                               {u"menge"_s, 240.0},
                               {u"einheit"_s, u"m²"_s},
                               {u"einzelpreis"_s, 145.0}});

    // Due today at 08:00 on site a and not done, so it shows as a current appointment.
    rein(u"termine"_s, {{u"titel"_s, u"Gerüst B1 aufstocken"_s},
                        {u"datum"_s, tag(0)},
                        {u"zeit"_s, u"08:00"_s},
                        {u"baustelle_id"_s, a},
                        {u"notiz"_s, u"Material liegt bereit"_s},
                        {u"erledigt"_s, 0}});
    // Tomorrow with an empty time field, tied to site b.
    rein(u"termine"_s, {{u"titel"_s, u"Rückruf Bauleiter Musterbau"_s},
                        {u"datum"_s, tag(1)},
                        {u"zeit"_s, u""_s},
                        {u"baustelle_id"_s, b},
                        {u"notiz"_s, u""_s},
                        {u"erledigt"_s, 0}});

    // The trip is 42 km at the 0.30 € per kilometre that the expense form starts with.
    rein(u"ausgaben"_s, {{u"datum"_s, tag(-3)},
                         {u"typ"_s, u"ausgabe"_s},
                         {u"betrag"_s, 84.9},
                         {u"km"_s, 0.0},
                         {u"beschreibung"_s, u"Schrauben & Dübel Baumarkt"_s},
                         {u"kategorie"_s, u"Material"_s},
                         {u"baustelle_id"_s, a}});
    // 42 km × 0.30 = 12.60.
    rein(u"ausgaben"_s, {{u"datum"_s, tag(-2)},
                         {u"typ"_s, u"fahrt"_s},
                         {u"betrag"_s, 12.6},
                         {u"km"_s, 42.0},
                         {u"beschreibung"_s, u"Fahrt Lager → Baustelle"_s},
                         {u"kategorie"_s, u""_s},
                         {u"baustelle_id"_s, b}});

    // Committed only after every row is in.
    t.commit();
}
