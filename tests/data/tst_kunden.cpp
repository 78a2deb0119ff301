/*
 * Checks the customer record Kunde and the customer functions of Repo. The data-driven tests build
 * Kunde values in memory and check how the display name and the address lines are put together and
 * how fromMap reads stored values, including null, empty, non-numeric and out-of-range ones. The
 * other tests open a fresh store through TestUmgebung and cover saving and reading back, the
 * change signal, search, turnover per customer, the sites of a customer, and deleting a customer
 * while its sites stay.
 */
#include "Fehler.h"
#include "Repo.h"
#include "TestLauf.h"
#include "Testbestand.h"
#include "TestUmgebung.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Testbestand;

class TestKunden : public QObject
{
    Q_OBJECT

private slots:
    void vollerName_data()
    {
        QTest::addColumn<QString>("anrede");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("firma");
        QTest::addColumn<QString>("erwartet");
        // The parts are joined by single spaces in the order anrede, titel, vorname, nachname.
        QTest::newRow("person") << u"Herr"_s << u"Dr."_s << u"Jan"_s << u"Falk"_s << u""_s << u"Herr Dr. Jan Falk"_s;
        // A firma comes first and is set off from the person by a comma and a space.
        QTest::newRow("company and person")
            << u"Herr"_s << u"Dr."_s << u"Jan"_s << u"Falk"_s << u"Falk Bau"_s << u"Falk Bau, Herr Dr. Jan Falk"_s;
        // The anrede Firma never shows in the output, so a record with only a firm shows just
        // firma, and one with only vorname just that.
        QTest::newRow("salutation Firma") << u"Firma"_s << u""_s << u""_s << u""_s << u"Falk Bau"_s << u"Falk Bau"_s;
        QTest::newRow("Firma is no salutation")
            << u"Firma"_s << u""_s << u"Jan"_s << u""_s << u""_s << u"Jan"_s;
        QTest::newRow("gaps") << u""_s << u""_s << u""_s << u"Falk"_s << u""_s << u"Falk"_s;
        // When every part is empty, vollerName falls back to name, which is why each row sets it.
        QTest::newRow("nothing") << u""_s << u""_s << u""_s << u""_s << u""_s << u"Anzeigename"_s;
    }

    void vollerName()
    {
        QFETCH(QString, anrede);
        QFETCH(QString, titel);
        QFETCH(QString, vorname);
        QFETCH(QString, nachname);
        QFETCH(QString, firma);
        QFETCH(QString, erwartet);
        const Kunde k{.name = u"Anzeigename"_s, .anrede = anrede, .titel = titel, .vorname = vorname,
                      .nachname = nachname, .firma = firma};
        QCOMPARE(k.vollerName(), erwartet);
    }

    void anschrift_data()
    {
        QTest::addColumn<QString>("zusatz");
        QTest::addColumn<QString>("strasse");
        QTest::addColumn<QString>("plz");
        QTest::addColumn<QString>("ort");
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<QString>("komplett");
        // The structured fields take precedence and the free adresse text is ignored; plz and ort
        // share one line, joined by a space.
        QTest::newRow("structured")
            << u"Hinterhaus"_s << u"Lindenweg 3"_s << u"12345"_s << u"Neustadt"_s << u"Alt 1, 99999 Alt"_s
            << QStringList{u"Hinterhaus"_s, u"Lindenweg 3"_s, u"12345 Neustadt"_s}
            << u"Hinterhaus, Lindenweg 3, 12345 Neustadt"_s;
        // A postcode alone is enough for the structured form.
        QTest::newRow("postcode only") << u""_s << u""_s << u"12345"_s << u""_s << u""_s
                                       << QStringList{u"12345"_s} << u"12345"_s;
        // zusatz alone does not make a structured address, so the free text is used and zusatz is
        // dropped.
        QTest::newRow("addition alone is no address")
            << u"Hinterhaus"_s << u""_s << u""_s << u""_s << u"Lindenweg 3"_s << QStringList{u"Lindenweg 3"_s}
            << u"Lindenweg 3"_s;
        // Free text is split at line breaks, and adresseKomplett joins the lines with a comma and
        // a space.
        QTest::newRow("free text lines")
            << u""_s << u""_s << u""_s << u""_s << u"Lindenweg 3\n12345 Neustadt"_s
            << QStringList{u"Lindenweg 3"_s, u"12345 Neustadt"_s} << u"Lindenweg 3, 12345 Neustadt"_s;
        // Empty lines drop out of the line list but stay in adresseKomplett, giving "A, , B".
        QTest::newRow("empty line") << u""_s << u""_s << u""_s << u""_s << u"A\n\nB"_s
                                    << QStringList{u"A"_s, u"B"_s} << u"A, , B"_s;
        // Without a line break the text is split at commas with each piece trimmed for the line
        // list, while adresseKomplett returns the text unchanged, spaces included.
        QTest::newRow("commas") << u""_s << u""_s << u""_s << u""_s << u" Lindenweg 3 ,12345 Neustadt"_s
                                << QStringList{u"Lindenweg 3"_s, u"12345 Neustadt"_s}
                                << u" Lindenweg 3 ,12345 Neustadt"_s;
        // CR LF counts as one break, so no carriage return stays at the end of a line.
        QTest::newRow("windows line breaks")
            << u""_s << u""_s << u""_s << u""_s << u"A\r\nB"_s << QStringList{u"A"_s, u"B"_s} << u"A, B"_s;
        QTest::newRow("none") << u""_s << u""_s << u""_s << u""_s << u""_s << QStringList{} << u""_s;
    }

    void anschrift()
    {
        QFETCH(QString, zusatz);
        QFETCH(QString, strasse);
        QFETCH(QString, plz);
        QFETCH(QString, ort);
        QFETCH(QString, adresse);
        QFETCH(QStringList, zeilen);
        QFETCH(QString, komplett);
        const Kunde k{.name = u"K"_s, .zusatz = zusatz, .strasse = strasse, .plz = plz, .ort = ort,
                      .adresse = adresse};
        QCOMPARE(k.anschriftZeilen(), zeilen);
        QCOMPARE(k.adresseKomplett(), komplett);
    }

    void nullRegeln_data()
    {
        QTest::addColumn<QVariant>("land");
        QTest::addColumn<QString>("erwartet");
        // land falls back to DE for a null and for an empty stored value alike.
        QTest::newRow("null") << QVariant() << u"DE"_s;
        QTest::newRow("empty") << QVariant(u""_s) << u"DE"_s;
        QTest::newRow("set") << QVariant(u"AT"_s) << u"AT"_s;
    }

    // A stored number that does not fit the field counts as unreadable: the default applies.
    void zahlungszielGespeichert_data()
    {
        QTest::addColumn<QVariant>("gespeichert");
        QTest::addColumn<int>("tage");
        QTest::newRow("number") << QVariant(qlonglong(30)) << 30;
        QTest::newRow("text") << QVariant(u"30"_s) << 30;
        // A fraction is cut towards zero, 30.7 giving 30.
        QTest::newRow("fraction") << QVariant(30.7) << 30;
        // The largest int is kept; each larger value below, stored as number, text or double,
        // gives 0.
        QTest::newRow("largest int") << QVariant(qlonglong(2147483647)) << 2147483647;
        QTest::newRow("beyond int") << QVariant(qlonglong(99999999999)) << 0;
        QTest::newRow("text beyond int") << QVariant(u"99999999999"_s) << 0;
        QTest::newRow("huge fraction") << QVariant(1e30) << 0;
        QTest::newRow("no number") << QVariant(u"zwei Wochen"_s) << 0;
    }

    void zahlungszielGespeichert()
    {
        QFETCH(QVariant, gespeichert);
        QFETCH(int, tage);
        // Only name is stored besides the value under test, so fromMap needs no other key.
        const Kunde k = Kunde::fromMap(QVariantMap{{u"name"_s, u"K"_s}, {u"zahlungsziel_tage"_s, gespeichert}});
        QCOMPARE(k.zahlungsziel_tage, tage);
    }

    void nullRegeln()
    {
        QFETCH(QVariant, land);
        QFETCH(QString, erwartet);
        // Every optional field is stored as null: zahlungsziel_tage reads as 0, email as an empty
        // string, and id stays empty.
        const Kunde k = Kunde::fromMap(QVariantMap{{u"name"_s, u"K"_s}, {u"land"_s, land}, {u"zahlungsziel_tage"_s, QVariant()},
                                        {u"email"_s, QVariant()}});
        QCOMPARE(k.land, erwartet);
        QCOMPARE(k.zahlungsziel_tage, 0);
        QCOMPARE(k.email, u""_s);
        QVERIFY(!k.id);
        // A map without name makes fromMap throw Fehler.
        QVERIFY_THROWS_EXCEPTION(Fehler, Kunde::fromMap(QVariantMap{{u"land"_s, land}}));
    }

    void speichernUndLesen()
    {
        TestUmgebung u;
        u.oeffneRepo();
        Kunde k{.name = u"Falk Bau"_s, .anrede = u"Firma"_s, .firma = u"Falk Bau GmbH"_s, .strasse = u"Weg 1"_s,
                .plz = u"12345"_s, .ort = u"Neustadt"_s, .land = u"AT"_s, .email = u"a@b.de"_s,
                .leitweg_id = u"991-1"_s, .zahlungsziel_tage = 30, .notizen = u"n"_s};
        // Counts geaendert; each save is expected to emit exactly one.
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        k.id = Repo::i().speichereKunde(k);
        QCOMPARE(spy.count(), 1);
        // Both the record read back and a toMap/fromMap round trip must equal the saved value, so
        // every field has to survive both paths.
        QCOMPARE(Repo::i().kunde(*k.id), k);
        QCOMPARE(Kunde::fromMap(k.toMap()), k);
        // Pins the number of keys toMap writes at 23.
        QCOMPARE(k.toMap().size(), 23);

        k.ort = u"Altstadt"_s;
        k.zahlungsziel_tage = 0;
        // Saving a record that has an id updates that row and returns the same id, so the store
        // still holds one customer.
        QCOMPARE(Repo::i().speichereKunde(k), *k.id);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(Repo::i().kunde(*k.id), k);
        QCOMPARE(Repo::i().kunden().size(), 1);
        // An unknown id gives an empty result rather than a throw.
        QVERIFY(!Repo::i().kunde(*k.id + 1));
    }

    void suche_data()
    {
        QTest::addColumn<QString>("suche");
        QTest::addColumn<QStringList>("treffer");
        // A blank query returns every customer in this order: case is ignored, and the name
        // starting with Ä sorts between the one starting with A and the one starting with b.
        const QStringList alle = {u"Anna Wolf"_s,  u"Ärztehaus Mitte"_s, u"bergmann"_s,    u"Jürgen Öztürk"_s,
                                  u"Otto Kranz"_s, u"Paula Sieg"_s,      u"Zimmerei 10%"_s};
        QTest::newRow("blank") << u"   "_s << alle;
        // The query is trimmed and matched against the name and the free address text, ignoring
        // case: one hit comes from a name, the other from a street in the address.
        QTest::newRow("name or address, any case") << u"BERG"_s << QStringList{u"bergmann"_s, u"Otto Kranz"_s};
        QTest::newRow("trimmed") << u"  wolf "_s << QStringList{u"Anna Wolf"_s};
        // The customer whose street is only in the structured strasse field is not found by it.
        QTest::newRow("structured street not searched") << u"Hafen"_s << QStringList{};
        // % and _ act as wildcards: a%z finds a name with an a followed later by a z, and it does
        // not find the name starting with Ä, so Ä is not matched as a plain a.
        QTest::newRow("percent is a wildcard") << u"a%z"_s << QStringList{u"Otto Kranz"_s};
        QTest::newRow("underscore is a wildcard") << u"W_lf"_s << QStringList{u"Anna Wolf"_s};
        // Umlauts are letters like any other: "ä" finds "Ärztehaus".
        QTest::newRow("umlaut typed small") << u"ärzte"_s << QStringList{u"Ärztehaus Mitte"_s};
        // Case folding covers umlauts both ways and in the address text as well.
        QTest::newRow("umlaut typed capital") << u"ÖZTÜRK"_s << QStringList{u"Jürgen Öztürk"_s};
        QTest::newRow("umlaut in the address") << u"übersee"_s << QStringList{u"Jürgen Öztürk"_s};
    }

    void suche()
    {
        QFETCH(QString, suche);
        QFETCH(QStringList, treffer);
        TestUmgebung u;
        u.oeffneRepo();
        // Customers are inserted out of the expected order, so the result order has to come from
        // the store.
        kunde(u"Zimmerei 10%"_s);
        kunde(u"Otto Kranz"_s, u"Bergstraße 4\n12345 Neustadt"_s);
        kunde(u"bergmann"_s);
        kunde(u"Anna Wolf"_s);
        kunde(u"Ärztehaus Mitte"_s);
        kunde(u"Jürgen Öztürk"_s, u"Überseeallee 1\n20457 Hamburg"_s);
        Repo::i().speichereKunde(Kunde{.name = u"Paula Sieg"_s, .strasse = u"Hafenweg 2"_s});
        QStringList namen;
        for (const Kunde &k : Repo::i().kunden(suche))
            namen << k.name;
        QCOMPARE(namen, treffer);
    }

    void umsatz()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 k = kunde(u"Falk"_s);
        const qint64 anderer = kunde(u"Wolf"_s);
        const qint64 b1 = baustelle(u"Eins"_s, k);
        const qint64 b2 = baustelle(u"Zwei"_s, k);
        rechnung(b1, u"rechnung"_s, 100, u"bezahlt"_s);
        rechnung(b1, u"abschlag"_s, 50, u"offen"_s);
        rechnung(b2, u"abschlag"_s, 20, u"bezahlt"_s);
        rechnung(b2, u"rechnung"_s, 7, u"storniert"_s);
        rechnung(b2, u"zwischenbericht"_s, 999, u"offen"_s);
        // The pair is paid and still open: 100 + 20 paid across both sites and 50 open; the
        // cancelled invoice and the open zwischenbericht count in neither.
        QCOMPARE(Repo::i().kundenUmsatz(k), (std::pair<double, double>{120, 50}));
        QCOMPARE(Repo::i().kundenUmsatz(anderer), (std::pair<double, double>{0, 0}));

        // The sums follow the site's current customer.
        Baustelle zwei = Repo::i().baustelleInfo(b2)->baustelle;
        zwei.kunde_id = anderer;
        Repo::i().speichereBaustelle(zwei);
        QCOMPARE(Repo::i().kundenUmsatz(k), (std::pair<double, double>{100, 50}));
        // Moving the second site hands its paid 20 to the other customer, while the open 50 stays
        // with the first site.
        QCOMPARE(Repo::i().kundenUmsatz(anderer), (std::pair<double, double>{20, 0}));
    }

    void baustellenEinesKunden()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 k = kunde(u"Falk"_s);
        baustelle(u"Alt"_s, k);
        // Moving the clock makes the customer's second site the newer one; the list comes newest
        // first and leaves out the site without a customer.
        u.schiebeZeit(60);
        baustelle(u"Fremd"_s);
        baustelle(u"Neu"_s, k);
        QStringList namen;
        for (const Baustelle &b : Repo::i().baustellenVonKunde(k))
            namen << b.name;
        QCOMPARE(namen, (QStringList{u"Neu"_s, u"Alt"_s}));
    }

    void loeschenLaesstBaustellen()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 k = kunde(u"Falk"_s);
        const qint64 b = baustelle(u"Haus"_s, k);
        rechnung(b, u"rechnung"_s, 100, u"offen"_s);
        QCOMPARE(Repo::i().baustellenListe(true).first().kunde_name, u"Falk"_s);
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        // The customer goes but its site and invoice stay: the site loses customer id and name,
        // keeps its 100 open, and the receivables no longer name a customer.
        Repo::i().loescheKunde(k);
        QCOMPARE(spy.count(), 1);

        QVERIFY(!Repo::i().kunde(k));
        const QList<BaustelleInfo> liste = Repo::i().baustellenListe(true);
        QCOMPARE(liste.size(), 1);
        QVERIFY(!liste[0].baustelle.kunde_id);
        QVERIFY(!liste[0].kunde_name);
        QCOMPARE(liste[0].offen, 100.0);
        QVERIFY(!Repo::i().forderungen().first().k_name);

        // Deleting a customer that is not there changes nothing and still notifies.
        Repo::i().loescheKunde(k);
        QCOMPARE(spy.count(), 2);
    }
};

KORVI_TEST_OHNE_GUI(TestKunden)
#include "tst_kunden.moc"
