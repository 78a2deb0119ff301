/*
 * Tests the offers side of the store through Repo::i(): how the next offer number is found, saving
 * and reading an offer with its items, the list and its pages, what a failed save leaves behind,
 * how NULL columns map to fields, status and deletion, and turning an offer into a site. Each test
 * makes its own TestUmgebung, whose clock stands at 2026-03-10 unless set, and opens a fresh store
 * in it. A QSignalSpy on geaendert counts the saves that took effect. Direkt reads rows on a
 * second connection and adds triggers that make the database refuse a write partway through.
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

namespace {

// Builds an offer without an id, so saving it makes a new offer; the project is always "Dach".
Angebot neuesAngebot(const QString &nummer, const QString &datum = u"2026-03-01T10:00:00.000"_s,
                     std::optional<qint64> kundeId = std::nullopt)
{
    return Angebot{.nummer = nummer, .datum = datum, .kunde_id = kundeId, .bauvorhaben = u"Dach"_s};
}

qint64 angebot(const QString &nummer, const QList<AngebotPosten> &posten = {},
               const QString &datum = u"2026-03-01T10:00:00.000"_s, std::optional<qint64> kundeId = std::nullopt)
{
    return Repo::i().speichereAngebot(neuesAngebot(nummer, datum, kundeId), posten);
}

// The three items add up to 120 × 8.5 + 80 × 32 + 95 = 1020 + 2560 + 95 = 3675. They are compared
// as whole lists later, so their order matters.
const QList<AngebotPosten> dreiPosten = {
    {.bezeichnung = u"Gerüst stellen"_s, .menge = 120, .einheit = u"m²"_s, .einzelpreis = 8.5},
    {.bezeichnung = u"Putz"_s, .menge = 80, .einheit = u"m²"_s, .einzelpreis = 32},
    {.bezeichnung = u"Anfahrt"_s, .menge = 1, .einheit = u"psch."_s, .einzelpreis = 95},
};

// Makes the database refuse an item of that text, in the middle of a save.
void verweigerePosten(const Direkt &d, const QString &bezeichnung)
{
    // The text is put into the SQL inside quotes, so it must hold no apostrophe. The trigger stays
    // in the database file for the rest of the test.
    d.sql(u"CREATE TRIGGER posten_nein BEFORE INSERT ON angebot_posten WHEN NEW.bezeichnung = '%1' "
          u"BEGIN SELECT RAISE(ABORT, 'Posten verweigert'); END"_s.arg(bezeichnung));
}

} // namespace

class TestAngebote : public QObject
{
    Q_OBJECT

private slots:
    void naechsteNummer_data()
    {
        QTest::addColumn<QStringList>("gespeichert");
        QTest::addColumn<QStringList>("geloescht");
        QTest::addColumn<QString>("erwartet");
        QStringList zwoelf;
        // Pads to three digits: 1 becomes AN-2026-001 and 12 becomes AN-2026-012.
        for (int i = 1; i <= 12; ++i)
            zwoelf << u"AN-2026-%1"_s.arg(i, 3, 10, QChar(u'0'));
        QTest::newRow("first of the year") << QStringList{} << QStringList{} << u"AN-2026-001"_s;
        QTest::newRow("last year ended at 057") << QStringList{u"AN-2025-057"_s} << QStringList{} << u"AN-2026-001"_s;
        QTest::newRow("twelve stored") << zwoelf << QStringList{} << u"AN-2026-013"_s;
        // Past 999 the number simply grows to four digits.
        QTest::newRow("after 999") << QStringList{u"AN-2026-999"_s} << QStringList{} << u"AN-2026-1000"_s;
        // As text "999" sorts after "1000", so reading the highest number as text would give
        // AN-2026-1000 a second time.
        QTest::newRow("1000 follows 999 as a number")
            << QStringList{u"AN-2026-1000"_s, u"AN-2026-999"_s} << QStringList{} << u"AN-2026-1001"_s;
        // Counting the offers would give AN-2026-003 a second time.
        QTest::newRow("a middle one deleted")
            << QStringList{u"AN-2026-001"_s, u"AN-2026-002"_s, u"AN-2026-003"_s} << QStringList{u"AN-2026-002"_s}
            << u"AN-2026-004"_s;
        // The customer may hold the deleted offer's number: it is not given again.
        QTest::newRow("the newest one deleted")
            << QStringList{u"AN-2026-001"_s, u"AN-2026-002"_s, u"AN-2026-003"_s} << QStringList{u"AN-2026-003"_s}
            << u"AN-2026-004"_s;
        // Even with no offer left, 001 and 002 are not given again.
        QTest::newRow("all deleted")
            << QStringList{u"AN-2026-001"_s, u"AN-2026-002"_s} << QStringList{u"AN-2026-001"_s, u"AN-2026-002"_s}
            << u"AN-2026-003"_s;
        // The lower-case an-2026-004 still counts for the series, which is why 005 comes next.
        // RE-2026-009 and the empty number are passed over.
        QTest::newRow("other series, no number, lower case")
            << QStringList{u"RE-2026-009"_s, u""_s, u"an-2026-004"_s} << QStringList{} << u"AN-2026-005"_s;
    }

    void naechsteNummer()
    {
        QFETCH(QStringList, gespeichert);
        QFETCH(QStringList, geloescht);
        QFETCH(QString, erwartet);
        TestUmgebung u;
        u.oeffneRepo();
        QHash<QString, qint64> ids;
        for (const QString &nummer : gespeichert)
            ids.insert(nummer, angebot(nummer));
        for (const QString &nummer : geloescht)
            Repo::i().loescheAngebot(ids.value(nummer));
        QCOMPARE(Repo::i().naechsteAngebotsnummer(), erwartet);
    }

    // The clock is set before the store opens: 2025-12-31 gives 001 and then 002. Two minutes
    // later, in the new year, the series starts again at 001 without reopening the store.
    void neuesJahrBeginntNeu()
    {
        TestUmgebung u;
        u.setzeZeit(QDateTime(QDate(2025, 12, 31), QTime(23, 59)));
        u.oeffneRepo();
        angebot(Repo::i().naechsteAngebotsnummer());
        QCOMPARE(Repo::i().naechsteAngebotsnummer(), u"AN-2025-002"_s);
        u.setzeZeit(QDateTime(QDate(2026, 1, 1), QTime(0, 1)));
        QCOMPARE(Repo::i().naechsteAngebotsnummer(), u"AN-2026-001"_s);
    }

    void speichernUndLesen()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 k = kunde(u"Falk"_s);
        // Counts geaendert signals; every save below that takes effect adds one.
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        const Angebot neu{.nummer = u"AN-2026-001"_s, .datum = u"2026-03-10T09:30:00.000"_s, .kunde_id = k,
                          .bauvorhaben = u"Fassade"_s, .adresse = u"Lindenweg 4"_s, .notiz = u"Wie besprochen"_s};
        const qint64 id = Repo::i().speichereAngebot(neu, dreiPosten);
        QCOMPARE(spy.count(), 1);
        Angebot erwartet = neu;
        erwartet.id = id;
        QCOMPARE(Repo::i().angebot(id), erwartet);
        QCOMPARE(Repo::i().angebotPosten(id), dreiPosten);
        // An id that names no offer gives an empty optional.
        QVERIFY(!Repo::i().angebot(id + 1));

        Direkt d(u);
        // pos holds each item's index in the list that was saved, 0 to 2.
        QCOMPARE(d.wert(u"SELECT group_concat(pos) FROM (SELECT pos FROM angebot_posten WHERE angebot_id = ? "
                        u"ORDER BY id)"_s, {id}).toString(), u"0,1,2"_s);

        // An edit replaces every item by the new list, in its order, with fresh ids.
        const qint64 hoechsteAlteId = d.wert(u"SELECT MAX(id) FROM angebot_posten"_s).toLongLong();
        erwartet.bauvorhaben = u"Fassade und Dach"_s;
        const QList<AngebotPosten> zwei = {dreiPosten[2], dreiPosten[0]};
        QCOMPARE(Repo::i().speichereAngebot(erwartet, zwei), id);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(Repo::i().angebot(id), erwartet);
        QCOMPARE(Repo::i().angebotPosten(id), zwei);
        // No item id at or below the old highest one is left, so the edit deleted the old rows and
        // inserted new ones instead of updating them.
        QCOMPARE(d.anzahl(u"angebot_posten"_s, u"id <= ?"_s, {hoechsteAlteId}), 0);
        // The numbering restarts at 0 for the new list of two.
        QCOMPARE(d.wert(u"SELECT group_concat(pos) FROM (SELECT pos FROM angebot_posten ORDER BY id)"_s).toString(),
                 u"0,1"_s);

        // After the edit the items are Anfahrt and Gerüst: 95 + 120 × 8.5 = 1115.
        QCOMPARE(Repo::i().angeboteListe().first().summe, 95 + 120 * 8.5);
        // An empty list removes every item, and the listed sum is 0.0.
        Repo::i().speichereAngebot(erwartet, {});
        QVERIFY(Repo::i().angebotPosten(id).isEmpty());
        QCOMPARE(Repo::i().angeboteListe().first().summe, 0.0);
    }

    void liste()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 k = kunde(u"Falk"_s);
        // alt and gleichAlt share a date; the expected order below puts gleichAlt, the higher id,
        // first. So the list runs newest date first and, within one date, highest id first.
        const qint64 alt = angebot(u"AN-2026-001"_s, dreiPosten, u"2026-02-01T08:00:00.000"_s, k);
        const qint64 gleichAlt = angebot(u"AN-2026-002"_s, {}, u"2026-02-01T08:00:00.000"_s);
        const qint64 neu = angebot(u"AN-2026-003"_s, {dreiPosten[1]}, u"2026-03-05T08:00:00.000"_s, k);

        QList<AngebotInfo> liste = Repo::i().angeboteListe();
        QList<qint64> ids;
        for (const AngebotInfo &i : liste)
            ids << *i.angebot.id;
        QCOMPARE(ids, (QList<qint64>{neu, gleichAlt, alt}));
        QCOMPARE(liste[0].k_name, u"Falk"_s);
        // Only the Putz item: 80 × 32 = 2560.
        QCOMPARE(liste[0].summe, 80 * 32.0);
        // An offer without a customer has no customer name.
        QVERIFY(!liste[1].k_name);
        QCOMPARE(liste[1].summe, 0.0);
        QCOMPARE(liste[2].summe, 120 * 8.5 + 80 * 32 + 95);

        // Every offer's items under its id, in their order, with what a sum needs; an offer without items has
        // no entry.
        const AngebotPostenListe jeAngebot = Repo::i().angebotMengenUndPreise();
        const auto preise = [](std::span<const AngebotPosten> posten) {
            QList<std::pair<double, double>> p;
            for (const AngebotPosten &e : posten)
                p.append({e.menge, e.einzelpreis});
            return p;
        };
        // Only alt and neu have items, so only they appear under lage.
        QCOMPARE(jeAngebot.lage.size(), 2);
        QCOMPARE(preise(jeAngebot.von(alt)), preise(dreiPosten));
        // A one-element span over dreiPosten[1] is the expected list for neu.
        QCOMPARE(preise(jeAngebot.von(neu)), preise({&dreiPosten[1], 1}));
        QVERIFY(!jeAngebot.lage.contains(gleichAlt));
        QVERIFY(jeAngebot.von(gleichAlt).empty());

        // Deleting the customer keeps its offers and clears their customer id; the sums do not
        // change.
        Repo::i().loescheKunde(k);
        liste = Repo::i().angeboteListe();
        QVERIFY(!liste[0].k_name);
        QVERIFY(!liste[0].angebot.kunde_id);
        QCOMPARE(liste[2].summe, 120 * 8.5 + 80 * 32 + 95);
    }

    // Page after page from where the one before ended gives the whole list with the same sums; a page's sums
    // read only its offers' items.
    void seitenweise_data()
    {
        QTest::addColumn<int>("seite");
        // A page of 100 is larger than the five offers, so it is one page on its own.
        for (const int seite : {1, 2, 3, 100})
            QTest::addRow("%d a page", seite) << seite;
    }

    void seitenweise()
    {
        QFETCH(int, seite);
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 k = kunde(u"Falk"_s);
        // Three offers share 2026-02-01, so the pages must break ties by id. 003 has no items and
        // 002 belongs to the customer.
        for (const auto &[nummer, datum] : {std::pair(u"AN-2026-001"_s, u"2026-02-01T08:00:00.000"_s),
                                            std::pair(u"AN-2026-002"_s, u"2026-03-01T08:00:00.000"_s),
                                            std::pair(u"AN-2026-003"_s, u"2026-02-01T08:00:00.000"_s),
                                            std::pair(u"AN-2026-004"_s, u"2026-01-15T08:00:00.000"_s),
                                            std::pair(u"AN-2026-005"_s, u"2026-02-01T08:00:00.000"_s)})
            angebot(nummer, nummer.endsWith(u'3') ? QList<AngebotPosten>{} : dreiPosten, datum,
                    nummer.endsWith(u'2') ? std::optional(k) : std::nullopt);
        const QList<AngebotInfo> alle = Repo::i().angeboteListe();
        QList<AngebotInfo> seiten = Repo::i().angeboteListe(seite);
        // Another page is fetched only while the pages so far came back full. For a page size of 2
        // that gives 2, 4 and then 5 offers; 5 % 2 ≠ 0 ends the loop. For 100 the first page of 5
        // ends it at once, and n < 10 caps the loop.
        for (int n = 0; n < 10 && seiten.size() % seite == 0; ++n) {
            const Angebot &letztes = seiten.last().angebot;
            // The cursor is the date and id of the last offer shown.
            const QList<AngebotInfo> naechste = Repo::i().angeboteListe(seite, std::pair(letztes.datum, *letztes.id));
            QVERIFY(naechste.size() <= seite);
            if (naechste.isEmpty())
                break;
            seiten << naechste;
        }
        QCOMPARE(seiten.size(), alle.size());
        for (qsizetype i = 0; i < alle.size(); ++i) {
            QCOMPARE(seiten[i].angebot, alle[i].angebot);
            QCOMPARE(seiten[i].k_name, alle[i].k_name);
            QCOMPARE(seiten[i].summe, alle[i].summe);
        }

        // Newest first: 002 (03-01), then the 02-01 offers 005, 003, 001 by falling id, then 004.
        // So alle[0] is 002, which has items, and alle[2] is 003.
        const qint64 erstes = *alle.first().angebot.id;
        const qint64 ohnePosten = *alle[2].angebot.id;
        QVERIFY(alle[2].angebot.nummer.endsWith(u'3'));
        const AngebotPostenListe nurZwei = Repo::i().angebotMengenUndPreise(QList<qint64>{erstes, ohnePosten});
        const AngebotPostenListe jedes = Repo::i().angebotMengenUndPreise();
        // Of the two ids asked for, only the one with items gets an entry.
        QCOMPARE(nurZwei.lage.keys(), QList<qint64>{erstes});
        // posten holds the asked offers' items only: 3, not the 12 that the four offers with items
        // have in all.
        QCOMPARE(nurZwei.posten.size(), dreiPosten.size());
        QCOMPARE(nurZwei.von(erstes).size(), jedes.von(erstes).size());
        for (size_t i = 0; i < nurZwei.von(erstes).size(); ++i) {
            QCOMPARE(nurZwei.von(erstes)[i].menge, jedes.von(erstes)[i].menge);
            QCOMPARE(nurZwei.von(erstes)[i].einzelpreis, jedes.von(erstes)[i].einzelpreis);
        }
    }

    void fehlschlagAendertNichts()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 id = angebot(u"AN-2026-001"_s, dreiPosten);
        const Angebot vorher = *Repo::i().angebot(id);
        Direkt d(u);
        verweigerePosten(d, u"kaputt"_s);
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);

        Angebot geaendert = vorher;
        geaendert.bauvorhaben = u"Anders"_s;
        // The first item can be inserted before the second is refused within the same save.
        const QList<AngebotPosten> mitFehler = {dreiPosten[0], {.bezeichnung = u"kaputt"_s}};
        // Nothing of the failed edit remains: the offer's fields and its three items are as
        // before.
        QVERIFY_THROWS_EXCEPTION(Fehler, Repo::i().speichereAngebot(geaendert, mitFehler));
        QCOMPARE(Repo::i().angebot(id), vorher);
        QCOMPARE(Repo::i().angebotPosten(id), dreiPosten);

        // A new offer whose item is refused leaves no row behind: still one offer and three items.
        QVERIFY_THROWS_EXCEPTION(Fehler, Repo::i().speichereAngebot(neuesAngebot(u"AN-2026-002"_s), mitFehler));
        QCOMPARE(d.anzahl(u"angebote"_s), 1);
        QCOMPARE(d.anzahl(u"angebot_posten"_s), 3);

        // No customer has id 4711; saving the offer with it throws and leaves the offer unchanged.
        geaendert.kunde_id = 4711;
        QVERIFY_THROWS_EXCEPTION(Fehler, Repo::i().speichereAngebot(geaendert, {}));
        QCOMPARE(Repo::i().angebot(id), vorher);
        // None of the three failed saves emitted geaendert.
        QCOMPARE(spy.count(), 0);
    }

    // Needs no store. NULL columns become an empty number, the status "offen" and empty optional
    // ids. A map round trip gives the same offer, and toMap always writes 9 keys.
    void nullRegeln()
    {
        const Angebot a = Angebot::fromMap(QVariantMap{{u"id"_s, 3}, {u"nummer"_s, QVariant()},
                                                       {u"status"_s, QVariant()}, {u"kunde_id"_s, QVariant()}});
        QCOMPARE(a.id, 3);
        QCOMPARE(a.nummer, u""_s);
        QCOMPARE(a.status, u"offen"_s);
        QVERIFY(!a.kunde_id && !a.baustelle_id);
        QCOMPARE(Angebot::fromMap(a.toMap()), a);
        QCOMPARE(a.toMap().size(), 9);

        const AngebotPosten p = AngebotPosten::fromMap(
            QVariantMap{{u"id"_s, 7}, {u"bezeichnung"_s, QVariant()}, {u"menge"_s, 2}, {u"einzelpreis"_s, QVariant()}});
        // The NULL unit price becomes 0, so the net is 2 × 0 = 0.
        QCOMPARE(p, (AngebotPosten{.menge = 2}));
        QCOMPARE(p.netto(), 0.0);
    }

    void statusUndLoeschen()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 id = angebot(u"AN-2026-001"_s, dreiPosten);
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        Repo::i().setzeAngebotStatus(id, u"abgelehnt"_s);
        QCOMPARE(Repo::i().angebot(id)->status, u"abgelehnt"_s);
        // Setting a status for an id that has no offer does not throw and still emits geaendert,
        // so the count is 2.
        Repo::i().setzeAngebotStatus(id + 1, u"offen"_s);
        QCOMPARE(spy.count(), 2);

        const qint64 baustelle = Repo::i().angebotZuBaustelle(id);
        // The offer's items go with it, but the site made from it stays.
        Repo::i().loescheAngebot(id);
        QVERIFY(!Repo::i().angebot(id));
        Direkt d(u);
        QCOMPARE(d.anzahl(u"angebot_posten"_s), 0);
        QVERIFY(Repo::i().baustelleInfo(baustelle));
        // Deleting a gone offer again also emits geaendert: 2 status changes, 1 site and 2 deletes
        // make 5.
        Repo::i().loescheAngebot(id);
        QCOMPARE(spy.count(), 5);
    }

    void annehmen_data()
    {
        QTest::addColumn<QString>("bauvorhaben");
        QTest::addColumn<QString>("name");
        // Without a project name the site is named after the offer number.
        QTest::newRow("without project name") << u""_s << u"Baustelle AN-2026-004"_s;
        QTest::newRow("with project name") << u"Dachausbau Kern"_s << u"Dachausbau Kern"_s;
    }

    void annehmen()
    {
        QFETCH(QString, bauvorhaben);
        QFETCH(QString, name);
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 k = kunde(u"Falk"_s);
        Angebot a{.nummer = u"AN-2026-004"_s, .datum = u"2026-03-01T10:00:00.000"_s, .kunde_id = k,
                  .bauvorhaben = bauvorhaben, .adresse = u"Lindenweg 4, 12345 Neustadt"_s};
        const qint64 id = Repo::i().speichereAngebot(a, dreiPosten);
        // The clock moves on before accepting, so created_at shows the time of acceptance,
        // 2026-03-12 14:05, and not the offer's date.
        u.setzeZeit(QDateTime(QDate(2026, 3, 12), QTime(14, 5)));
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);

        const qint64 baustelleId = Repo::i().angebotZuBaustelle(id);
        QCOMPARE(spy.count(), 1);
        const Baustelle b = Repo::i().baustelleInfo(baustelleId)->baustelle;
        // The site takes the offer's address and customer, the status "aktiv" and a note naming
        // the offer number.
        QCOMPARE(b, (Baustelle{.id = baustelleId, .name = name, .adresse = u"Lindenweg 4, 12345 Neustadt"_s,
                               .kunde_id = k, .status = u"aktiv"_s, .notizen = u"Aus Angebot AN-2026-004"_s,
                               .created_at = u"2026-03-12T14:05:00.000"_s}));
        a.id = id;
        a.baustelle_id = baustelleId;
        a.status = u"angenommen"_s;
        QCOMPARE(Repo::i().angebot(id), a);

        // Accepting an offer already linked returns the same site, emits nothing and makes no
        // second site.
        QCOMPARE(Repo::i().angebotZuBaustelle(id), baustelleId);
        QCOMPARE(spy.count(), 1);
        Direkt d(u);
        QCOMPARE(d.anzahl(u"baustellen"_s), 1);

        // Deleting the site unlinks the offer; accepting it again makes a new site.
        Repo::i().loescheBaustelle(baustelleId);
        // The status stays "angenommen" though the link is cleared.
        QVERIFY(!Repo::i().angebot(id)->baustelle_id);
        QCOMPARE(Repo::i().angebot(id)->status, u"angenommen"_s);
        const qint64 zweite = Repo::i().angebotZuBaustelle(id);
        QVERIFY(zweite != baustelleId);
        QCOMPARE(Repo::i().angebot(id)->baustelle_id, zweite);
    }

    void annehmenOhneAngebot()
    {
        TestUmgebung u;
        u.oeffneRepo();
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        try {
            // No offer has id 4711; the error text is compared exactly.
            Repo::i().angebotZuBaustelle(4711);
            QFAIL("no error");
        } catch (const Fehler &f) {
            QCOMPARE(f.text(), u"Angebot nicht gefunden."_s);
        }
        QCOMPARE(spy.count(), 0);
        QCOMPARE(Direkt(u).anzahl(u"baustellen"_s), 0);
    }

    // The link is written with the site: when it cannot be written, no site is left behind.
    void annehmenScheitertOhneReste()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 id = angebot(u"AN-2026-001"_s);
        Direkt d(u);
        // This trigger refuses the link that is written after the site, so the site must be gone
        // again once the error comes.
        d.sql(u"CREATE TRIGGER link_nein BEFORE UPDATE OF baustelle_id ON angebote "
              u"BEGIN SELECT RAISE(ABORT, 'kein Link'); END"_s);
        QSignalSpy spy(&Repo::i(), &Repo::geaendert);
        QVERIFY_THROWS_EXCEPTION(Fehler, Repo::i().angebotZuBaustelle(id));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(d.anzahl(u"baustellen"_s), 0);
        QCOMPARE(Repo::i().angebot(id)->status, u"offen"_s);

        // Without the trigger the same offer is accepted, which shows that the failed try left
        // nothing in the way.
        d.sql(u"DROP TRIGGER link_nein"_s);
        const qint64 baustelleId = Repo::i().angebotZuBaustelle(id);
        QCOMPARE(Repo::i().angebot(id)->baustelle_id, baustelleId);
        QCOMPARE(d.anzahl(u"baustellen"_s), 1);
    }
};

// Registers the class under the file's name, tst_angebote, with a QCoreApplication and no GUI.
KORVI_TEST_OHNE_GUI(TestAngebote)
#include "tst_angebote.moc"
