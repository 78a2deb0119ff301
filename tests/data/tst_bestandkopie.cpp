// The stock list a store keeps between reads must always be what a fresh read of the database gives.

#include "BestandKopie.h"
#include "Fehler.h"
#include "LikeMuster.h"
#include "Repo.h"
#include "Sql.h"
#include "TestLauf.h"
#include "Testbestand.h"
#include "TestUmgebung.h"

#include <QRandomGenerator>
#include <QTest>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// What the store answered before it kept anything: the query with the conditions, then the part order.
QList<TeilMitBestand> frisch(const std::optional<QString> &kategorie, const QString &suche)
{
    QStringList bedingungen;
    QVariantList args;
    if (!suche.trimmed().isEmpty()) {
        bedingungen << u"(t.kuerzel LIKE ? OR t.name LIKE ?)"_s;
        args << u"%"_s + suche.trimmed() + u"%"_s << u"%"_s + suche.trimmed() + u"%"_s;
    }
    if (kategorie) {
        bedingungen << u"t.kategorie = ?"_s;
        args << *kategorie;
    }
    QList<TeilMitBestand> liste = BestandKopie::lies(Testbestand::storeVerbindung(), bedingungen.join(u" AND "_s), args);
    sortiereNachTeil(liste);
    return liste;
}

// The header figures as the three aggregate queries give them.
QString statsUnterschied(const Stats &ist)
{
    const QSqlDatabase db = Testbestand::storeVerbindung();
    const qint64 bestand = Sql::wert(db, u"SELECT COALESCE(SUM(bestand), 0) FROM teile"_s).toLongLong();
    const qint64 buchungen = Sql::wert(db, u"SELECT COALESCE(SUM(menge), 0) FROM buchungen"_s).toLongLong();
    const int aktiv = Sql::wert(db, u"SELECT COUNT(*) FROM baustellen WHERE status = 'aktiv'"_s).toInt();
    if (ist.gesamtBestand == bestand && ist.aufBaustellen == buchungen && ist.aktiveBaustellen == aktiv)
        return {};
    return u"stats %1/%2/%3 instead of %4/%5/%6"_s.arg(ist.gesamtBestand)
        .arg(ist.aufBaustellen)
        .arg(ist.aktiveBaustellen)
        .arg(bestand)
        .arg(buchungen)
        .arg(aktiv);
}

QString unterschied(const QList<TeilMitBestand> &ist, const QList<TeilMitBestand> &soll)
{
    if (ist.size() != soll.size())
        return u"%1 parts instead of %2"_s.arg(ist.size()).arg(soll.size());
    for (qsizetype i = 0; i < ist.size(); ++i)
        if (!(ist[i] == soll[i]))
            return u"row %1: %2 (%3 out) instead of %4 (%5 out)"_s.arg(i)
                .arg(ist[i].teil.kuerzel)
                .arg(ist[i].verbaut)
                .arg(soll[i].teil.kuerzel)
                .arg(soll[i].verbaut);
    return {};
}

} // namespace

class TestBestandKopie : public QObject
{
    Q_OBJECT

private slots:
    // The search over the kept list must find exactly what the database's LIKE finds.
    void likeWieDatenbank_data()
    {
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("text");
        const QStringList texte = {u""_s,         u"SF 60"_s,      u"Gerüstbohle sf"_s, u"ÄRGER"_s, u"ärger"_s,
                                   u"Maße"_s,     u"MASSE"_s,      u"a_b%c"_s,         u"abc"_s,   u"xabcx"_s,
                                   u"Rohr 😀 48"_s, u"ǅungla"_s,     u"aaab"_s,          u"  "_s,
                                   // The engine reads a text only up to a NUL.
                                   QStringView(u"ab\0sf", 5).toString()};
        const QStringList muster = {u"%sf%"_s, u"%SF%"_s, u"%ä%"_s,    u"%Ä%"_s,  u"%ß%"_s,  u"%ss%"_s,
                                    u"%_%"_s,  u"%a_c%"_s, u"%\\%c%"_s, u"a%"_s,   u"%c"_s,   u"abc"_s,
                                    u"ABC"_s,  u"%😀%"_s,  u"%_😀_%"_s, u"%%b"_s,  u"%a%a%b"_s, u"% %"_s,
                                    u"_"_s,    u"%ǆ%"_s,   u"%%"_s,    u"%r 😀 4%"_s};
        for (const QString &m : muster)
            for (const QString &t : texte)
                QTest::addRow("%s LIKE %s", qPrintable(t), qPrintable(m)) << m << t;
    }

    void likeWieDatenbank()
    {
        QFETCH(QString, muster);
        QFETCH(QString, text);
        QSqlDatabase db = QSqlDatabase::database(u"like"_s, false);
        if (!db.isValid()) {
            db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"like"_s);
            db.setDatabaseName(u":memory:"_s);
            QVERIFY(db.open());
        }
        const bool datenbank = Sql::wert(db, u"SELECT ? LIKE ?"_s, {text, muster}).toBool();
        QCOMPARE(LikeMuster(muster).passt(text), datenbank);
    }

    // The search finds what the database's LIKE finds: across the letter case of A to Z only, never across
    // the end of a code into its name, not behind a NUL, with wildcards typed, and again after a part
    // changed.
    void sucheWieDatenbank_data()
    {
        QTest::addColumn<QString>("suche");
        for (const QString &s : {u"sf"_s, u"SF"_s, u"60"_s, u"ä"_s, u"Ä"_s, u"ß"_s, u"ss"_s, u"60g"_s, u"0 g"_s,
                                 u"b"_s, u"😀"_s, u"r 😀"_s, u"ǆ"_s, u"a_b"_s, u"%c"_s, u"_"_s, u"zz"_s,
                                 QStringView(u"ab\0sf", 5).toString(), u"\u00e4rger"_s})
            QTest::newRow(qPrintable(s)) << s;
    }

    void sucheWieDatenbank()
    {
        QFETCH(QString, suche);
        TestUmgebung u;
        u.oeffneRepo();
        Repo &repo = Repo::i();
        const QList<std::pair<QString, QString>> teile = {
            {u"SF 60"_s, u"Gerüstbohle sf"_s}, {u"ÄRGER 1"_s, u"Maße"_s},       {u"ärger 2"_s, u"MASSE"_s},
            {u"a_b%c"_s, u"abc"_s},           {u"ROHR 48"_s, u"Rohr 😀 48"_s}, {u"ǅ 1"_s, u"ǅungla"_s},
            {u"XY 60"_s, u"Gerüstrahmen"_s},  {u"NUL 1"_s, QStringView(u"ab\0sf", 5).toString()}};
        qint64 letztes = 0;
        // Beside the catalogue, which has codes like these.
        for (const auto &[kuerzel, name] : teile)
            letztes = repo.speichereTeil(Teil{.kuerzel = u"ZQ"_s + kuerzel, .name = name, .kategorie = u"rahmen"_s});
        QCOMPARE(unterschied(repo.teileMitBestand(std::nullopt, suche), frisch(std::nullopt, suche)), QString());
        QCOMPARE(unterschied(repo.teileMitBestand(u"rahmen"_s, suche), frisch(u"rahmen"_s, suche)), QString());

        Teil t = Testbestand::teilRecord(letztes);
        t.name = u"Neu "_s + suche;
        repo.speichereTeil(t);
        QCOMPARE(unterschied(repo.teileMitBestand(std::nullopt, suche), frisch(std::nullopt, suche)), QString());
    }

    // A whole list read on another connection (in a worker) is kept only when the database did not change
    // between the start of that read and its taking over: a booking, or a write by another program, in
    // between would be missing from it.
    void uebernahmeNurOhneAenderung()
    {
        TestUmgebung u;
        u.oeffneRepo();
        Repo &repo = Repo::i();
        Testbestand::Direkt direkt(u);
        const qint64 baustelle = Testbestand::baustelle(u"Nord"_s);
        const qint64 teil = Testbestand::teil(u"ZQ 1"_s, false, 10);
        BestandKopie &kopie = BestandKopie::store();
        const QSqlDatabase db = Testbestand::storeVerbindung();

        for (const bool anderesProgramm : {false, true}) {
            kopie.verwirf();
            const BestandKopie::Stand vorher = kopie.stand(db);
            const BestandKopie::Ganze ganze = BestandKopie::liesGanz(direkt.db());
            if (anderesProgramm)
                direkt.sql(u"INSERT INTO buchungen (teil_id, baustelle_id, menge, datum) VALUES (?, ?, 3, 'x')"_s,
                           {teil, baustelle});
            else
                repo.buche(baustelle, teil, 4);
            QVERIFY(!kopie.uebernimm(ganze, vorher, db));
            QCOMPARE(unterschied(repo.teileMitBestand(), frisch(std::nullopt, {})), QString());
            QCOMPARE(statsUnterschied(repo.stats()), QString());
        }

        kopie.verwirf();
        const BestandKopie::Stand vorher = kopie.stand(db);
        QVERIFY(kopie.uebernimm(BestandKopie::liesGanz(direkt.db()), vorher, db));
        QVERIFY(kopie.aktuell(db));
        QCOMPARE(unterschied(repo.teileMitBestand(), frisch(std::nullopt, {})), QString());
        QCOMPARE(statsUnterschied(repo.stats()), QString());

        // The same through a worker of the store, with a booking while it reads.
        kopie.verwirf();
        QFuture<void> bereit = repo.bereiteBestandVor();
        repo.buche(baustelle, teil, 1);
        QTRY_VERIFY(bereit.isFinished());
        QCOMPARE(unterschied(repo.teileMitBestand(), frisch(std::nullopt, {})), QString());
        QCOMPARE(statsUnterschied(repo.stats()), QString());
        kopie.verwirf();
        bereit = repo.bereiteBestandVor();
        QTRY_VERIFY(bereit.isFinished());
        QVERIFY(kopie.aktuell(db));
        QCOMPARE(unterschied(repo.teileMitBestand(), frisch(std::nullopt, {})), QString());
    }

    // The stock value follows each change of a part's units or price exactly, to the ten-thousandth of a
    // cent, as a whole sum over the parts gives it.
    void lagerwertFolgtDenTeilen()
    {
        TestUmgebung u;
        u.oeffneRepo();
        Repo &repo = Repo::i();
        const QSqlDatabase db = Testbestand::storeVerbindung();
        BestandKopie &kopie = BestandKopie::store();
        const qint64 a = Testbestand::teil(u"ZQ 1"_s, false, 10);
        const qint64 b = Testbestand::teil(u"ZQ 2"_s, false, 3);
        const qint64 baustelle = Testbestand::baustelle(u"Nord"_s);
        const auto preis = [&](qint64 id, double ek) {
            Teil t = Testbestand::teilRecord(id);
            t.preis_ek = ek;
            repo.speichereTeil(t);
        };
        const QList<std::pair<const char *, std::function<void()>>> schritte{
            {"price", [&] { preis(a, 1.005); }},
            {"second price", [&] { preis(b, 0.3333); }},
            {"units", [&] { repo.setzeBestand(a, 7); }},
            {"booked", [&] { repo.buche(baustelle, a, 4); }},
            {"price again", [&] { preis(a, 2.5); }},
            {"units to none", [&] { repo.setzeBestand(b, 0); }},
            {"deleted", [&] { repo.loescheTeil(Testbestand::teilRecord(b)); }},
        };
        QCOMPARE(kopie.lagerwert(db), BestandKopie::liesLagerwert(db));
        for (const auto &[name, schritt] : schritte) {
            schritt();
            QVERIFY2(kopie.lagerwert(db) == BestandKopie::liesLagerwert(db), name);
        }
        QCOMPARE(kopie.lagerwert(db), qint64(7 * 250));
    }

    // A random series of writes of every kind that touches parts or bookings, with failing ones and a
    // write through another connection among them; after each, every list the screens ask for, the parts
    // to reorder and the stock list's header figures are compared with a fresh read, and the list a screen
    // held from before must still show what it showed.
    void kopieGleichFrischerLesung()
    {
        TestUmgebung u;
        u.oeffneRepo();
        Repo &repo = Repo::i();
        Testbestand::Direkt direkt(u);
        QRandomGenerator zufall(2112);
        // Codes that tie in the part order (A7 and A007), beside the catalogue, and a key outside the list.
        const QStringList codes = {u"ZQ A7"_s,    u"ZQ A007"_s,    u"ZQ B 12"_s, u"ZQ B 9"_s,
                                   u"ZQ VR 200"_s, u"ZQ VRA 100"_s, u"zq x 1"_s};
        const QStringList kategorien = {u"rahmen"_s, u"boeden"_s, u"sonstiges"_s, u"unbekannt"_s};
        for (const QString &c : codes)
            Testbestand::teil(c, false, 10, u"rahmen"_s);
        QList<qint64> baustellen = {Testbestand::baustelle(u"Nord"_s), Testbestand::baustelle(u"Süd"_s)};
        int neu = 0;
        const auto einTeil = [&] {
            const QList<TeilMitBestand> alle = repo.teileMitBestand();
            return alle[zufall.bounded(int(alle.size()))].teil;
        };
        const auto eineBaustelle = [&] { return baustellen[zufall.bounded(int(baustellen.size()))]; };

        for (int schritt = 0; schritt < 300; ++schritt) {
            const int art = zufall.bounded(15);
            const Bestandsauswahl gehalten = repo.bestandsauswahl();
            const QList<TeilMitBestand> gezeigt = gehalten.alle.liste();
            try {
                switch (art) {
                case 0:
                case 1:
                    repo.buche(eineBaustelle(), *einTeil().id, zufall.bounded(-3, 6));
                    break;
                case 2:
                    repo.bucheMehrere(eineBaustelle(), {{*einTeil().id, 2}, {*einTeil().id, 0}, {*einTeil().id, -1}});
                    break;
                case 3:
                    // The unknown part makes the database refuse the whole transaction.
                    repo.bucheMehrere(eineBaustelle(), {{*einTeil().id, 4}, {999999, 1}});
                    break;
                case 4:
                    repo.alleZurueckbuchen(eineBaustelle());
                    break;
                case 5:
                    repo.setzeBestand(*einTeil().id, zufall.bounded(-2, 40));
                    break;
                case 6: {
                    Teil t;
                    t.kuerzel = codes[zufall.bounded(int(codes.size()))] + u" N%1"_s.arg(neu++ % 3);
                    t.name = u"Neu %1"_s.arg(neu);
                    t.kategorie = kategorien[zufall.bounded(int(kategorien.size()))];
                    t.mindestbestand = zufall.bounded(3);
                    repo.speichereTeil(t);  // a code already taken fails
                    break;
                }
                case 7: {
                    Teil t = einTeil();
                    t.kategorie = kategorien[zufall.bounded(int(kategorien.size()))];
                    t.name = t.name + u" ä"_s;
                    repo.speichereTeil(t);
                    break;
                }
                case 8:
                    repo.loescheTeil(einTeil());
                    break;
                case 9:
                    repo.setzeTeilBild(einTeil(), std::nullopt);
                    break;
                case 10: {
                    const qint64 b = eineBaustelle();
                    if (zufall.bounded(2))
                        repo.baustelleAbschliessen(b);
                    else
                        repo.loescheBaustelle(b);
                    baustellen.removeOne(b);
                    baustellen << Testbestand::baustelle(u"Neu %1"_s.arg(schritt));
                    break;
                }
                case 11:
                    direkt.sql(u"INSERT INTO buchungen (teil_id, baustelle_id, menge, datum) VALUES (?, ?, 3, 'x')"_s,
                               {*einTeil().id, eineBaustelle()});
                    break;
                case 12:
                    Testbestand::kunde(u"Kunde %1"_s.arg(schritt));
                    break;
                case 13:
                    repo.buche(eineBaustelle(), 999999, 1);
                    break;
                case 14: {
                    // Renamed and priced anew in place: the search text and the stock value must follow.
                    Teil t = einTeil();
                    t.name = u"Umbenannt %1"_s.arg(schritt);
                    t.preis_ek = zufall.bounded(100000) / 1000.0;
                    repo.speichereTeil(t);
                    break;
                }
                }
            } catch (const Fehler &) {
            }
            const QString nach = u"after step %1 (kind %2): "_s.arg(schritt).arg(art);
            // The stock list's screen asks for the figures first; other callers may ask after the list.
            const bool statsZuerst = zufall.bounded(2) == 0;
            if (statsZuerst)
                QCOMPARE(nach + statsUnterschied(repo.stats()), nach);
            QCOMPARE(nach + unterschied(repo.teileMitBestand(), frisch(std::nullopt, {})), nach);
            QCOMPARE(nach + unterschied(repo.bestandsauswahl().alle.liste(), frisch(std::nullopt, {})), nach);
            QCOMPARE(nach + unterschied(gehalten.alle.liste(), gezeigt), nach);
            QCOMPARE(BestandKopie::store().lagerwert(Testbestand::storeVerbindung()),
                     BestandKopie::liesLagerwert(Testbestand::storeVerbindung()));
            QCOMPARE(nach + unterschied(repo.teileMitBestand(std::nullopt, u"umbenannt"_s),
                                        frisch(std::nullopt, u"umbenannt"_s)), nach);
            if (!statsZuerst)
                QCOMPARE(nach + statsUnterschied(repo.stats()), nach);
            if (schritt % 10 == 0) {
                QList<TeilMitBestand> knapp = frisch(std::nullopt, {});
                knapp.removeIf([](const TeilMitBestand &t) { return !t.knapp(); });
                QCOMPARE(nach + unterschied(repo.nachbestellen(), knapp), nach);
                for (const auto &[kategorie, suche] :
                     QList<std::pair<std::optional<QString>, QString>>{{u"rahmen"_s, {}},
                                                                        {u"unbekannt"_s, {}},
                                                                        {std::nullopt, u" zq a7 "_s},
                                                                        {std::nullopt, u"ä"_s},
                                                                        {u"boeden"_s, u"b"_s},
                                                                        {std::nullopt, u"_"_s}})
                    QCOMPARE(nach + unterschied(repo.teileMitBestand(kategorie, suche), frisch(kategorie, suche)),
                             nach);
            }
        }
    }
};

KORVI_TEST_OHNE_GUI(TestBestandKopie)
#include "tst_bestandkopie.moc"
