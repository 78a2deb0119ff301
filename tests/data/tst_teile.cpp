/*
 * Tests parts and the shipped catalogue: how part codes are ordered, the block-based Teilbestand
 * container, search, stock figures, saving, photos, deleting, and refilling and clearing the
 * catalogue. Pure functions such as vergleichKuerzel, vergleichTeile and teilOrdnung are called
 * directly. Everything else runs on a fresh repository per test, with bucheRoh inserting bookings
 * straight into the tables.
 */
#include "Fehler.h"
#include "Katalog.h"
#include "Repo.h"
#include "Sql.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <numeric>

using namespace Qt::Literals::StringLiterals;

namespace {

// A minimal part with only code, name and category set. Every other field keeps Teil's defaults.
Teil teilMit(const QString &kuerzel, const QString &kategorie = u"rahmen"_s, const QString &name = u"Teil"_s)
{
    Teil t;
    t.kuerzel = kuerzel;
    t.name = name;
    t.kategorie = kategorie;
    return t;
}

// Part codes in list order, so one QCOMPARE checks both which parts came back and their order.
QStringList codes(const QList<TeilMitBestand> &liste)
{
    QStringList c;
    for (const TeilMitBestand &t : liste)
        c << t.teil.kuerzel;
    return c;
}

// Books units of a part onto a site with plain statements; the booking operations have their own tests.
void bucheRoh(qint64 teilId, int menge)
{
    // Writes through each connection whose name starts with "korvi_", the prefix the repository's
    // connection uses.
    for (const QString &n : QSqlDatabase::connectionNames()) {
        if (!n.startsWith(u"korvi_"_s))
            continue;
        const QSqlDatabase db = QSqlDatabase::database(n, false);
        // Creates a site on first use. Every booking goes to the lowest site id, which is why
        // stats later reports exactly one active site.
        if (!Sql::wert(db, u"SELECT COUNT(*) FROM baustellen"_s).toInt())
            Sql::ausfuehren(db, u"INSERT INTO baustellen (name, created_at) VALUES ('B', 'x')"_s);
        Sql::ausfuehren(db, u"INSERT INTO buchungen (teil_id, baustelle_id, menge, datum) "
                            u"VALUES (?, (SELECT MIN(id) FROM baustellen), ?, 'x')"_s,
                        {teilId, menge});
    }
}

} // namespace

class TestTeile : public QObject
{
    Q_OBJECT

private slots:
    // Rows give two codes and the expected sign of comparing them. Digit runs compare by numeric
    // value, letter case is ignored, and blanks between tokens do not count, but a trailing blank
    // does.
    void vergleichKuerzel_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("erwartet");
        // 66 is less than 100 by value, even though "6" sorts after "1" as text.
        QTest::newRow("number by value") << u"VR 66"_s << u"VR 100"_s << -1;
        QTest::newRow("prefix first") << u"VR 200"_s << u"VRA 100"_s << -1;
        QTest::newRow("fewer tokens first") << u"FP"_s << u"FP 2"_s << -1;
        QTest::newRow("digits before letters") << u"10"_s << u"A"_s << -1;
        // Leading zeros do not change the value, so A007 equals A7.
        QTest::newRow("leading zeros") << u"A007"_s << u"A7"_s << 0;
        QTest::newRow("letter case") << u"sb 109"_s << u"SB 109"_s << 0;
        // A change between letters and digits already splits tokens, so "SB  109" and "SB109" both
        // give SB followed by 109.
        QTest::newRow("blanks around tokens") << u"SB  109"_s << u"SB109"_s << 0;
        // The trailing blank adds a token, and more tokens sort later, as with "FP" before "FP 2".
        QTest::newRow("trailing blank is a token") << u"SB 109 "_s << u"SB 109"_s << 1;
        QTest::newRow("reverse") << u"SB 307"_s << u"SB 73"_s << 1;
        // 30-digit numbers are beyond 64-bit integers, yet still compare by value.
        QTest::newRow("30 digits") << u"X 100000000000000000000000000000"_s << u"X 99999999999999999999999999999"_s
                                   << 1;
        QTest::newRow("30 digits with zeros") << u"X 000000000000000000000000000001"_s << u"X 1"_s << 0;
        QTest::newRow("hyphen code") << u"W-KAR 180"_s << u"W-KAR 20"_s << 1;
        // An empty code sorts before any non-empty one.
        QTest::newRow("empty") << QString() << u"A"_s << -1;
    }

    // Kept in blocks: every part stays at its place across their borders, and a part changed in a copy
    // leaves the list it was copied from as it was.
    void teilbestandInBloecken_data()
    {
        QTest::addColumn<int>("anzahl");
        // Sizes on either side of 1024 and one well past it, plus 0 and 1.
        for (const int n : {0, 1, 1023, 1024, 1025, 2500})
            QTest::addRow("%d", n) << n;
    }

    void teilbestandInBloecken()
    {
        QFETCH(int, anzahl);
        QList<TeilMitBestand> flach;
        for (int i = 0; i < anzahl; ++i)
            flach.append({Teil{.id = i + 1, .kuerzel = u"T %1"_s.arg(i), .name = u"Teil"_s}, i});
        // Built from a copy, so flach stays unchanged as the expected value.
        const Teilbestand bestand{QList<TeilMitBestand>(flach)};
        QCOMPARE(bestand.size(), anzahl);
        QCOMPARE(bestand.liste(), flach);
        QCOMPARE(std::distance(bestand.begin(), bestand.end()), anzahl);
        // An empty container has no last element to change, so the sharing check stops here.
        if (anzahl == 0)
            return;
        Teilbestand kopie = bestand;
        // A fresh copy shares its storage with the source, and teilt reports that.
        QVERIFY(kopie.teilt(bestand));
        const qsizetype letzte = anzahl - 1;
        TeilMitBestand geaendert = bestand[letzte];
        geaendert.verbaut = -7;
        // Replacing one element in the copy ends the sharing. The source must still equal flach.
        kopie.ersetze(letzte, geaendert);
        QVERIFY(!kopie.teilt(bestand));
        QCOMPARE(kopie[letzte].verbaut, -7);
        QCOMPARE(bestand.liste(), flach);
    }

    void vergleichKuerzel()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, erwartet);
        // The qualified name is needed because this slot has the same name. Swapping the arguments
        // must negate the result, so 0 stays 0.
        QCOMPARE(::vergleichKuerzel(a, b), erwartet);
        QCOMPARE(::vergleichKuerzel(b, a), -erwartet);
    }

    void ordnungWieVergleich()
    {
        // Codes of every kind side by side, twice over in another category: a long list must come out exactly
        // as the comparison of two parts orders it, ties in their order.
        const QStringList codes = {
            u"VR 66"_s, u"VR 100"_s, u"VR 200"_s, u"VRA 100"_s, u"FP"_s, u"FP 2"_s, u"10"_s, u"A"_s, u"A007"_s,
            u"A7"_s, u"sb 109"_s, u"SB 109"_s, u"SB  109"_s, u"SB109"_s, u"SB 109 "_s, u"SB 307"_s, u"SB 73"_s,
            u"X 100000000000000000000000000000"_s, u"X 99999999999999999999999999999"_s, u"X 1"_s, u"W-KAR 180"_s,
            u"W-KAR 20"_s, QString(), u" "_s, u" 5"_s, u"5 "_s, u"-1"_s, u"0"_s, u"000"_s, u"007"_s, u"1A"_s,
            u"10A"_s, u"B5"_s, u"A1B"_s, u"A 1 B"_s, u"A1 B2"_s, u"a1b"_s, u"Ä 1"_s, u"ß 2"_s, u"SS 2"_s, u"~"_s,
            u"!"_s, u"/9"_s, u":"_s, u"A-"_s, u"A-1"_s, u"A--1"_s,
            // Alike beyond their first ten units.
            u"GERUESTRAHMEN 10"_s, u"GERUESTRAHMEN 9"_s, u"GERUESTRAHMEN"_s, u"geruestrahmen 9 b"_s,
            u"GERUESTRAHME 9"_s, u"ABCDEFGH 1"_s, u"ABCDEFGH 1 A"_s, u"ABCDEFGH 01"_s,
            // The last characters of the first plane.
            u"A\uFFFF"_s, u"A\uFFFE"_s, u"A\uFFFD"_s, u"A\uFFFF1"_s,
        };
        // Each code appears in three categories, including "fremd", which is not a known category.
        QList<Teil> teile;
        for (const QString &k : codes)
            for (const QString &kat : {u"rahmen"_s, u"fremd"_s, u"boeden"_s})
                teile.append(Teil{.kuerzel = k, .kategorie = kat});
        // Reversing and rotating by 37 makes the input order match neither the code list nor its
        // sorted order, so ties really test stability.
        std::reverse(teile.begin(), teile.end());
        std::rotate(teile.begin(), teile.begin() + 37, teile.end());
        // Pointers into teile, which does not change afterwards, so they remain valid.
        QList<const Teil *> zeiger;
        for (const Teil &t : teile)
            zeiger.append(&t);
        // Expected result is the indexes 0..n-1, stable-sorted by vergleichTeile. Equal parts keep
        // their input order, and teilOrdnung must return exactly this permutation.
        QList<qsizetype> erwartet(teile.size());
        std::iota(erwartet.begin(), erwartet.end(), 0);
        std::stable_sort(erwartet.begin(), erwartet.end(),
                         [&](qsizetype a, qsizetype b) { return vergleichTeile(teile[a], teile[b]) < 0; });
        QCOMPARE(teilOrdnung(zeiger), erwartet);
    }

    // Parts are ordered by category and then by code. The expected order is rahmen, boeden,
    // werkzeug, sonstiges, and finally the unknown "fremd".
    void teileReihenfolge()
    {
        TestUmgebung u;
        u.oeffneRepo();
        // Clears the catalogue first so only the eight parts below are listed. A fresh database
        // has no stock or bookings that would keep catalogue rows.
        Repo::i().leereKatalog();
        for (const Teil &t : {teilMit(u"SB 307"_s, u"boeden"_s), teilMit(u"SB 73"_s, u"boeden"_s),
                              teilMit(u"sb 109"_s, u"boeden"_s), teilMit(u"X 1"_s, u"fremd"_s),
                              teilMit(u"Z 9"_s, u"sonstiges"_s), teilMit(u"A 1"_s, u"werkzeug"_s),
                              teilMit(u"VR 200"_s), teilMit(u"VRA 100"_s)})
            Repo::i().speichereTeil(t);
        QCOMPARE(codes(Repo::i().teileMitBestand()),
                 (QStringList{u"VR 200"_s, u"VRA 100"_s, u"SB 73"_s, u"sb 109"_s, u"SB 307"_s, u"A 1"_s, u"Z 9"_s,
                              u"X 1"_s}));
        // An unknown category is labelled "Sonstiges". The lookup is case-sensitive, so "Rahmen"
        // also counts as unknown.
        QCOMPARE(kategorieLabel(u"fremd"_s), u"Sonstiges"_s);
        QCOMPARE(kategorieLabel(u"Rahmen"_s), u"Sonstiges"_s);
        QCOMPARE(kategorieLabel(u"rahmen"_s), u"Rahmen"_s);
    }

    // Rows give an optional category, the search text and the expected codes in order. An empty
    // expected list means the search filters nothing.
    void suche_data()
    {
        QTest::addColumn<QString>("kategorie");
        QTest::addColumn<QString>("suche");
        QTest::addColumn<QStringList>("treffer");
        QTest::newRow("code and name") << QString() << u"vra 2"_s << QStringList{u"VRA 200"_s};
        QTest::newRow("by name") << QString() << u"alu-vertikal"_s
                                 << QStringList{u"VRA 100"_s, u"VRA 150"_s, u"VRA 200"_s};
        // Blanks only count as no search.
        QTest::newRow("blanks only") << QString() << u"   "_s << QStringList{};
        QTest::newRow("category and search") << u"rahmen"_s << u"alu"_s
                                             << QStringList{u"VRA 100"_s, u"VRA 150"_s, u"VRA 200"_s};
        QTest::newRow("sf") << QString() << u"sf"_s
                            << QStringList{u"SF 25"_s, u"SF 40"_s, u"SF 60"_s, u"SF 80"_s, u"SF 110"_s,
                                           u"SF 150"_s, u"DIW 5"_s, u"DIW 12"_s, u"FC 10"_s, u"W-SFL"_s};
    }

    void suche()
    {
        QFETCH(QString, kategorie);
        QFETCH(QString, suche);
        QFETCH(QStringList, treffer);
        TestUmgebung u;
        u.oeffneRepo();
        const auto liste = Repo::i().teileMitBestand(kategorie.isEmpty() ? std::nullopt : std::optional(kategorie),
                                                     suche);
        // No filtering returns all 306 catalogue parts.
        if (treffer.isEmpty())
            QCOMPARE(liste.size(), 306);
        else
            QCOMPARE(codes(liste), treffer);
    }

    // Checks what verbaut, verfuegbar and knapp report for a part with stock 10.
    void bestandUndKnapp()
    {
        TestUmgebung u;
        u.oeffneRepo();
        Teil t = teilMit(u"ZZ 1"_s);
        t.bestand = 10;
        const qint64 id = Repo::i().speichereTeil(t);
        QCOMPARE(Repo::i().teilMitBestand(id)->verbaut, 0);
        bucheRoh(id, 6);
        bucheRoh(id, 6);
        TeilMitBestand m = *Repo::i().teilMitBestand(id);
        QCOMPARE(m.verbaut, 12);
        // Worked figures: stock 10 minus 6 + 6 booked gives -2 available.
        QCOMPARE(m.verfuegbar(), -2);
        // With no minimum set, the part is not short even when available is negative.
        QVERIFY(!m.knapp());
        m.teil.mindestbestand = 1;
        // With a minimum of 1, -2 available is short.
        QVERIFY(m.knapp());
        m.verbaut = 5;
        m.teil.mindestbestand = 5;
        // Available 10 - 5 = 5 equals the minimum of 5, which is not short.
        QVERIFY(!m.knapp());

        t = m.teil;
        t.mindestbestand = 1;
        Repo::i().speichereTeil(t);
        // Only ZZ 1 has a minimum and falls below it. Catalogue parts carry no minimum.
        QCOMPARE(codes(Repo::i().nachbestellen()), QStringList{u"ZZ 1"_s});
        QVERIFY(!Repo::i().teilMitBestand(id + 1000));
    }

    // Checks the totals reported by stats on a fresh database, after one stock change and booking,
    // and for totals past 32 bits.
    void stats()
    {
        TestUmgebung u;
        u.oeffneRepo();
        Stats s = Repo::i().stats();
        QCOMPARE(s.gesamtBestand, 0);
        QCOMPARE(s.aufBaustellen, 0);
        QCOMPARE(s.aktiveBaustellen, 0);
        const qint64 id = Repo::i().teileMitBestand(std::nullopt, u"SF 60"_s).first().teil.id.value();
        Repo::i().setzeBestand(id, 10);
        bucheRoh(id, 3);
        s = Repo::i().stats();
        QCOMPARE(s.gesamtBestand, 10);
        QCOMPARE(s.aufBaustellen, 3);
        QCOMPARE(s.aktiveBaustellen, 1);
        // 10 in stock minus 3 on sites leaves 7 in storage.
        QCOMPARE(s.imLager(), 7);
        // Totals beyond 32 bits.
        Repo::i().setzeBestand(id, 2147483647);
        Repo::i().setzeBestand(Repo::i().teileMitBestand(std::nullopt, u"VR 200"_s).first().teil.id.value(), 10);
        s = Repo::i().stats();
        // 2147483647 + 10 = 2147483657, past the 32-bit maximum, so the totals must not wrap. In
        // storage that leaves 2147483657 - 3 = 2147483654.
        QCOMPARE(s.gesamtBestand, 2147483657);
        QCOMPARE(s.imLager(), 2147483654);
    }

    // A code that already exists in any letter case is refused, whether on a new part or by
    // renaming an existing one. The exact error text is checked, and no change is announced.
    void doppeltesKuerzel()
    {
        TestUmgebung u;
        u.oeffneRepo();
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        try {
            Repo::i().speichereTeil(teilMit(u"vr 200"_s));
            QFAIL("saved a duplicate code");
        } catch (const Fehler &f) {
            QCOMPARE(f.text(), u"Das Kürzel \"vr 200\" ist bereits vergeben."_s);
        }
        Teil vr150 = Repo::i().teileMitBestand(std::nullopt, u"VR 150"_s).first().teil;
        vr150.kuerzel = u"VR 200"_s;
        QVERIFY_THROWS_EXCEPTION(Fehler, Repo::i().speichereTeil(vr150));
        QCOMPARE(spy.count(), 0);
    }

    // Saving a new part announces once and returns its id. created_at is set on save, not by the
    // caller. Reading back, and a toMap/fromMap round trip, give an equal Teil.
    void speichernUndLesen()
    {
        TestUmgebung u;
        u.oeffneRepo();
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        Teil t = teilMit(u"ZZ 1"_s, u"putze"_s, u"Haftputz"_s);
        t.verbrauch = true;
        t.einheit = u"Sack"_s;
        t.preis_ek = 12.5;
        t.preis_vk = 14.9;
        t.mindestbestand = 4;
        const qint64 id = Repo::i().speichereTeil(t);
        QCOMPARE(spy.count(), 1);
        Teil gelesen = Repo::i().teilMitBestand(id)->teil;
        QCOMPARE(gelesen.created_at, u"2026-03-10T09:30:00.000"_s);
        QCOMPARE(gelesen.beschreibung, QString());
        t.id = id;
        t.created_at = gelesen.created_at;
        QCOMPARE(gelesen, t);
        QCOMPARE(Teil::fromMap(t.toMap()), t);

        gelesen.name = u"Neu"_s;
        // Saving with an id updates the same row and returns that id.
        QCOMPARE(Repo::i().speichereTeil(gelesen), id);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(Repo::i().teilMitBestand(id)->teil.name, u"Neu"_s);
    }

    // Row-map rules: a missing id stays empty, any non-zero verbrauch means true, bestand 3.9 is
    // truncated to 3, a null einheit becomes "Stk.", and a map without kategorie throws.
    void fromMapRegeln()
    {
        const Teil t = Teil::fromMap(QVariantMap{{u"kuerzel"_s, u"A"_s}, {u"name"_s, u"B"_s}, {u"kategorie"_s, u"rahmen"_s},
                                      {u"verbrauch"_s, 2}, {u"bestand"_s, 3.9}, {u"einheit"_s, QVariant()}});
        QVERIFY(!t.id);
        QVERIFY(t.verbrauch);
        QCOMPARE(t.bestand, 3);
        QCOMPARE(t.einheit, u"Stk."_s);
        QVERIFY(!t.bild_datei);
        QVERIFY_THROWS_EXCEPTION(Fehler, Teil::fromMap(QVariantMap{{u"kuerzel"_s, u"A"_s}, {u"name"_s, u"B"_s}}));
    }

    // Saving a part with a photo, then changing or removing the photo, deletes the replaced file.
    // A refused save touches neither the row nor the file.
    void bildWechsel()
    {
        TestUmgebung u;
        u.oeffneRepo();
        TestUmgebung::schreibeDatei(u.bilder() + u"/alt.jpg"_s, "a");
        TestUmgebung::schreibeDatei(u.bilder() + u"/neu.jpg"_s, "n");
        Teil t = teilMit(u"ZZ 1"_s);
        t.bild_datei = u"alt.jpg"_s;
        t.id = Repo::i().speichereTeil(t);
        t = Repo::i().teilMitBestand(*t.id)->teil;

        // A refused save keeps the old photo and its file.
        Teil doppelt = t;
        doppelt.kuerzel = u"VR 200"_s;
        doppelt.bild_datei = std::nullopt;
        // Refused because "VR 200" is taken, so the photo removal in the same save must not happen
        // either.
        QVERIFY_THROWS_EXCEPTION(Fehler, Repo::i().speichereTeil(doppelt));
        QVERIFY(QFile::exists(u.bilder() + u"/alt.jpg"_s));
        QCOMPARE(Repo::i().teilMitBestand(*t.id)->teil.bild_datei, u"alt.jpg"_s);

        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        Repo::i().setzeTeilBild(t, u"neu.jpg"_s);
        QCOMPARE(spy.count(), 1);
        // Setting a new photo deletes the old file from the image directory.
        QVERIFY(!QFile::exists(u.bilder() + u"/alt.jpg"_s));
        t = Repo::i().teilMitBestand(*t.id)->teil;
        QCOMPARE(t.bild_datei, u"neu.jpg"_s);

        t.bild_datei = std::nullopt;
        Repo::i().speichereTeil(t);
        // Saving without a photo deletes the previous file as well.
        QVERIFY(!QFile::exists(u.bilder() + u"/neu.jpg"_s));
        QVERIFY(!Repo::i().teilMitBestand(*t.id)->teil.bild_datei);
    }

    // Deleting a part removes its row, its photo file and its bookings. The stock total on sites
    // drops back to 0.
    void loescheTeil()
    {
        TestUmgebung u;
        u.oeffneRepo();
        TestUmgebung::schreibeDatei(u.bilder() + u"/foto.jpg"_s, "f");
        Teil t = teilMit(u"ZZ 1"_s);
        t.bild_datei = u"foto.jpg"_s;
        t.bestand = 5;
        t.id = Repo::i().speichereTeil(t);
        bucheRoh(*t.id, 2);
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        Repo::i().loescheTeil(t);
        QCOMPARE(spy.count(), 1);
        QVERIFY(!Repo::i().teilMitBestand(*t.id));
        QVERIFY(!QFile::exists(u.bilder() + u"/foto.jpg"_s));
        QCOMPARE(Repo::i().stats().aufBaustellen, 0);
        // A missing id changes nothing and still notifies.
        Repo::i().setzeBestand(*t.id, 3);
        QCOMPARE(spy.count(), 2);
    }

    // Refilling a complete catalogue adds nothing and announces nothing. After VR 200 is deleted
    // and VR 150 renamed, refilling adds exactly one part, announces once and keeps the user's
    // name.
    void katalog()
    {
        TestUmgebung u;
        u.oeffneRepo();
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        QCOMPARE(Repo::i().seedNachruesten(), 0);
        QCOMPARE(spy.count(), 0);

        Teil vr200 = Repo::i().teileMitBestand(std::nullopt, u"VR 200"_s).first().teil;
        Repo::i().loescheTeil(vr200);
        Teil vr150 = Repo::i().teileMitBestand(std::nullopt, u"VR 150"_s).first().teil;
        vr150.name = u"Eigener Name"_s;
        Repo::i().speichereTeil(vr150);
        spy.clear();
        QCOMPARE(Repo::i().seedNachruesten(), 1);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(Repo::i().teileMitBestand(std::nullopt, u"VR 150"_s).first().teil.name, u"Eigener Name"_s);
        // 305 after the deletion, plus the one refilled part, gives 306 again.
        QCOMPARE(Repo::i().teileMitBestand().size(), 306);
    }

    // Clearing deletes every part that has neither stock nor bookings, the user's own ZZ 1
    // included.
    void leereKatalog()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 gebucht = Repo::i().teileMitBestand(std::nullopt, u"SF 60"_s).first().teil.id.value();
        bucheRoh(gebucht, 1);
        const qint64 mitBestand = Repo::i().teileMitBestand(std::nullopt, u"VR 200"_s).first().teil.id.value();
        Repo::i().setzeBestand(mitBestand, 4);
        Repo::i().speichereTeil(teilMit(u"ZZ 1"_s));
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        // Worked count: 306 catalogue parts plus ZZ 1 is 307. Keeping the booked SF 60 and the
        // stocked VR 200 removes 305.
        QCOMPARE(Repo::i().leereKatalog(), 305);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(codes(Repo::i().teileMitBestand()), (QStringList{u"VR 200"_s, u"SF 60"_s}));
        // A second call deletes nothing but still announces.
        QCOMPARE(Repo::i().leereKatalog(), 0);
        QCOMPARE(spy.count(), 2);
    }

    // A user's part with the same code in another letter case and category still blocks the
    // refill.
    void nutzerKuerzelBlockiertKatalog()
    {
        TestUmgebung u;
        u.oeffneRepo();
        Repo::i().loescheTeil(Repo::i().teileMitBestand(std::nullopt, u"VR 200"_s).first().teil);
        Repo::i().speichereTeil(teilMit(u"vr 200"_s, u"werkzeug"_s, u"Eigenes"_s));
        QCOMPARE(Repo::i().seedNachruesten(), 0);
    }

    void katalogZahlen()
    {
        int verbrauch = 0;
        // Adds the verbrauch flags as 0 or 1, giving the same 73 that neueDatenbank counts in a
        // fresh file.
        for (const SeedTeil &s : standardKatalog())
            verbrauch += s.verbrauch;
        QCOMPARE(standardKatalog().size(), 306);
        QCOMPARE(verbrauch, 73);
    }
};

KORVI_TEST_OHNE_GUI(TestTeile)
#include "tst_teile.moc"
