// A record reads a row in two ways, from a row map (fromMap) and by position from the engine (lies); both must
// give the same field for every value a file can hold, numbers that do not fit their type included.

#include "Baustelle.h"
#include "Buchung.h"
#include "Kosten.h"
#include "Kunde.h"
#include "Repo.h"
#include "Sql.h"
#include "Teil.h"
#include "TestLauf.h"
#include "Testbestand.h"
#include "TestUmgebung.h"

#include <QSqlDatabase>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fallback handed to every ganz() call; rows of zahlen_data expect it exactly where a value cannot
// become an int, so a failure shows whether a reader refused a value or misread it.
constexpr int unlesbar = -7;

// A connection of the test's own; bound values keep their storage class (integer, real, text).
class Speicher
{
public:
    // An in-memory SQLite database belongs to its connection, so each test that builds a Speicher
    // starts from an empty one under the fixed name lesewege; a failed open stops the whole run
    // through qFatal.
    Speicher()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"lesewege"_s);
        db.setDatabaseName(u":memory:"_s);
        if (!db.open())
            qFatal("cannot open an in-memory database");
    }
    // Closes through a lookup with open set to false, so the lookup reopens nothing, then drops
    // the name so the next test can add it again.
    ~Speicher()
    {
        QSqlDatabase::database(u"lesewege"_s, false).close();
        QSqlDatabase::removeDatabase(u"lesewege"_s);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(u"lesewege"_s, false); }
};

} // namespace

class TestLesewege : public QObject
{
    Q_OBJECT

private slots:
    // Each row binds one stored value and states what both reading ways return: the int with
    // fallback, and the 64-bit sum, which yields 0 where nothing is readable. Example: 2147483648
    // is one past the int range, so ganz gives unlesbar while summe keeps it; fractions are cut
    // toward zero, 12.9 to 12 and -3.7 to -3.
    void zahlen_data()
    {
        QTest::addColumn<QVariant>("gespeichert");
        // An int field with the fallback `unlesbar`, and a sum of units.
        QTest::addColumn<int>("ganz");
        QTest::addColumn<qint64>("summe");
        QTest::newRow("integer") << QVariant(qlonglong(12)) << 12 << qint64(12);
        QTest::newRow("negative") << QVariant(qlonglong(-5)) << -5 << qint64(-5);
        QTest::newRow("largest int") << QVariant(qlonglong(2147483647)) << 2147483647 << qint64(2147483647);
        QTest::newRow("smallest int") << QVariant(qlonglong(-2147483648LL)) << int(-2147483648LL)
                                      << qint64(-2147483648LL);
        QTest::newRow("just beyond int") << QVariant(qlonglong(2147483648LL)) << unlesbar << qint64(2147483648LL);
        QTest::newRow("stock sum beyond 2^31") << QVariant(qlonglong(4294967294LL)) << unlesbar
                                               << qint64(4294967294LL);
        QTest::newRow("beyond int") << QVariant(qlonglong(99999999999LL)) << unlesbar << qint64(99999999999LL);
        QTest::newRow("text") << QVariant(u"30"_s) << 30 << qint64(30);
        QTest::newRow("text with spaces") << QVariant(u" 42 "_s) << 42 << qint64(42);
        QTest::newRow("text beyond int") << QVariant(u"99999999999"_s) << unlesbar << qint64(99999999999LL);
        QTest::newRow("text beyond 64 bits") << QVariant(u"99999999999999999999"_s) << unlesbar << qint64(0);
        QTest::newRow("text fraction") << QVariant(u"12.9"_s) << 12 << qint64(12);
        QTest::newRow("no number") << QVariant(u"zwei Wochen"_s) << unlesbar << qint64(0);
        QTest::newRow("empty text") << QVariant(u""_s) << unlesbar << qint64(0);
        QTest::newRow("fraction") << QVariant(30.7) << 30 << qint64(30);
        QTest::newRow("negative fraction") << QVariant(-3.7) << -3 << qint64(-3);
        QTest::newRow("huge fraction") << QVariant(1e30) << unlesbar << qint64(0);
        QTest::newRow("null") << QVariant() << unlesbar << qint64(0);
    }

    // Reads the bound value, the fourth column, once into a row map (by name) and once through
    // Sql::Leser (by position); index 0 below is the first entry of namen, wert, in both ways, not
    // its place in the select.
    void zahlen()
    {
        QFETCH(QVariant, gespeichert);
        QFETCH(int, ganz);
        QFETCH(qint64, summe);
        Speicher s;
        const QString sql = u"SELECT 3 AS id, 'K' AS name, 'aktiv' AS status, ? AS wert"_s;
        const QVariantMap karte = Sql::zeile(s.db(), sql, {gespeichert}).value();
        Sql::Leser l(s.db(), sql, {gespeichert});
        QVERIFY(l.next());
        const QStringList namen = {u"wert"_s};
        const Sql::Stellen stellen(l, namen);
        const Sql::NachStelle nachStelle(l, stellen);
        const Zeile zeile(karte);
        const Werte::NachName nachName(zeile, namen);

        QCOMPARE(nachName.ganz(0, unlesbar), ganz);
        QCOMPARE(nachStelle.ganz(0, unlesbar), ganz);
        QCOMPARE(nachName.summe(0), summe);
        QCOMPARE(nachStelle.summe(0), summe);
        QCOMPARE(nachStelle.optGanz(0), nachName.optGanz(0));

        // The same through records that hold such fields.
        const auto unter = [&](const QString &spalte) {
            // The same select with the bound value named after a record field, so fromMap and
            // Sql::eins each fill that field.
            return u"SELECT 3 AS id, 'K' AS name, 'aktiv' AS status, ? AS "_s + spalte;
        };
        const Kunde kundeNachName = Kunde::fromMap(Sql::zeile(s.db(), unter(u"zahlungsziel_tage"_s), {gespeichert}).value());
        const Kunde kundeNachStelle = Sql::eins<Kunde>(s.db(), unter(u"zahlungsziel_tage"_s), {gespeichert}).value();
        QCOMPARE(kundeNachStelle.zahlungsziel_tage, kundeNachName.zahlungsziel_tage);
        // zahlungsziel_tage becomes 0 where the int reading falls back, so a stored 2147483648
        // leaves it at 0 both ways.
        QCOMPARE(kundeNachName.zahlungsziel_tage, ganz == unlesbar ? 0 : ganz);

        // Compared with summe, menge and teile must keep a stored 4294967294 whole both ways, not
        // wrapped to 32 bits.
        const TeilOrt ortNachName = TeilOrt::fromMap(Sql::zeile(s.db(), unter(u"menge"_s), {gespeichert}).value());
        const TeilOrt ortNachStelle = Sql::eins<TeilOrt>(s.db(), unter(u"menge"_s), {gespeichert}).value();
        QCOMPARE(ortNachName.menge, summe);
        QCOMPARE(ortNachStelle.menge, summe);

        const BaustelleInfo infoNachName = BaustelleInfo::fromMap(Sql::zeile(s.db(), unter(u"teile"_s), {gespeichert}).value());
        const BaustelleInfo infoNachStelle = Sql::eins<BaustelleInfo>(s.db(), unter(u"teile"_s), {gespeichert}).value();
        QCOMPARE(infoNachName.teile, summe);
        QCOMPARE(infoNachStelle.teile, summe);

        const QString teil = u"SELECT 3 AS id, 'SF 60' AS kuerzel, 'Stiel' AS name, 'rahmen' AS kategorie, ? AS bestand, ? AS verbaut"_s;
        // The value is bound twice, into bestand and verbaut; the Teil read by name must equal the
        // teil part of the TeilMitBestand read by position.
        const Teil teilNachName = Teil::fromMap(Sql::zeile(s.db(), teil, {gespeichert, gespeichert}).value());
        const TeilMitBestand teilNachStelle = Sql::eins<TeilMitBestand>(s.db(), teil, {gespeichert, gespeichert}).value();
        QCOMPARE(teilNachStelle.teil, teilNachName);
        QCOMPARE(teilNachStelle.verbaut, summe);
    }

    // A column's texts read by position equal the row map's and the stored ones, whether the rows repeat
    // them or not (a few taking turns, more than the reader keeps, texts alike but for one character in
    // one, two, three or four bytes), and also after a long stretch without repeats, when the reader stops
    // looking for them.
    void texteUeberVieleZeilen()
    {
        // Near-alike pairs mixing characters of one to four UTF-8 bytes (u, ü, €, the emoji), so
        // two texts can share several leading bytes and differ in the next.
        const QStringList reihum = {u"m²"_s, u"m³"_s,  u"Stück"_s, u"Stuck"_s, u"Böden"_s, u"Bö"_s,    u"€ 5"_s,
                                    u"€ 6"_s, u"😀a"_s, u"😀b"_s,  u"ä"_s,     u"ö"_s,     u"Größe"_s, u"Grösse"_s,
                                    u"rahmen"_s, u"ß"_s, u"ss"_s, u"Ä"_s, u"À"_s, u"m"_s};
        Speicher s;
        Sql::ausfuehren(s.db(), u"CREATE TABLE t (nr INTEGER PRIMARY KEY, x)"_s);
        // Rows by nr: 0–99 all different; 100–159 switch every seven rows between Größe with and
        // without a trailing space; 170 is NULL and 171 the integer 42; the rest below 200 are
        // empty text with gleich every third row; 200–299 give a hundred different texts; from 300
        // reihum cycles by twenty, from 600 by its first twelve.
        const auto text = [&reihum](int i) -> QVariant {
            if (i < 100)
                return u"Posten %1"_s.arg(i);
            if (i < 160)
                return (i / 7) % 2 ? u"Größe"_s : u"Größe "_s;
            if (i == 170)
                return {};
            if (i == 171)
                return 42;
            if (i < 200)
                return i % 3 ? u""_s : u"gleich"_s;
            if (i < 300)
                return u"Über %1"_s.arg(i % 250);
            // Twenty texts taking turns, then twelve.
            return reihum[i < 600 ? i % 20 : i % 12];
        };
        // nr is i, so ORDER BY nr hands row i back as the i-th row, matching karten[i] and
        // text(i).
        for (int i = 0; i < 900; ++i)
            Sql::ausfuehren(s.db(), u"INSERT INTO t (nr, x) VALUES (?, ?)"_s, {i, text(i)});

        const QString sql = u"SELECT x FROM t ORDER BY nr"_s;
        const QList<QVariantMap> karten = Sql::zeilen(s.db(), sql);
        Sql::Leser l(s.db(), sql);
        const QStringList namen = {u"x"_s};
        const Sql::Stellen stellen(l, namen);
        // Known texts that are near misses for some rows (Größe against the spaced one, Bö against
        // Böden, ss against ß); pflichtText must still return the stored text, never a merely
        // similar known one.
        const QStringList bekannte = {u"rahmen"_s, u"Größe"_s, u"ss"_s, u"Bö"_s, u"42"_s};
        for (int i = 0; l.next(); ++i) {
            const Sql::NachStelle z(l, stellen);
            const QVariant erwartet = karten[i].value(u"x"_s);
            QCOMPARE(z.optText(0), Sql::optText(erwartet));
            QCOMPARE(z.text(0, u"-"_s), erwartet.isNull() ? u"-"_s : erwartet.toString());
            // Checked against the generator too: the integer 42 must come back as the text 42 and
            // the NULL row as the fallback.
            QCOMPARE(z.text(0, u"-"_s), text(i).isNull() ? u"-"_s : text(i).toString());
            // Texts shared with known ones only where they are equal.
            if (!erwartet.isNull())
                QCOMPARE(z.pflichtText(0, bekannte), erwartet.toString());
        }
    }

    // Units out on sites beyond 32 bits reach every list that shows them unwrapped.
    void summenUeber32Bit()
    {
        TestUmgebung u;
        u.oeffneRepo();
        Repo &repo = Repo::i();
        // Stock at the int maximum; the two bookings of 2000000000 below total 4000000000, past
        // both the signed and the unsigned 32-bit range.
        const qint64 teil = Testbestand::teil(u"ZZ 1"_s, true, 2147483647);
        const qint64 baustelle = Testbestand::baustelle(u"Groß"_s);
        repo.teileMitBestand();  // the kept copy must follow the bookings
        repo.buche(baustelle, teil, 2000000000);
        repo.buche(baustelle, teil, 2000000000);
        const qint64 erwartet = 4000000000LL;

        const std::optional<TeilMitBestand> t = repo.teilMitBestand(teil);
        QVERIFY(t);
        QCOMPARE(t->verbaut, erwartet);
        // 2147483647 − 4000000000 = −1852516353: available must come out negative, not wrapped.
        QCOMPARE(t->verfuegbar(), 2147483647LL - erwartet);
        bool inListe = false;
        for (const TeilMitBestand &x : repo.teileMitBestand())
            if (x.teil.id == teil) {
                inListe = true;
                QCOMPARE(x.verbaut, erwartet);
            }
        QVERIFY(inListe);
        // The site holds only this part and the part is only on this site, so each list's first
        // entry carries the whole sum.
        QCOMPARE(repo.teileAufBaustelle(baustelle).value(0).menge, erwartet);
        QCOMPARE(repo.teilAufBaustellen(teil).value(0).menge, erwartet);
        QCOMPARE(repo.baustelleInfo(baustelle).value().teile, erwartet);
        QCOMPARE(repo.materialVerbrauch(baustelle).value(0).m, erwartet);
        QCOMPARE(repo.stats().aufBaustellen, erwartet);
    }
};

KORVI_TEST_OHNE_GUI(TestLesewege)
#include "tst_lesewege.moc"
