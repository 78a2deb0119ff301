/*
 * Checks that the customer list, the full and active employee lists and the hours-per-employee
 * list sort names the German way, and that a customer search keeps that order. Each data row's
 * names are written into a fresh repository, employees with two hours on one site so they appear
 * in the hours list, and the list read back must equal the expected order; an extra inactive
 * employee is left out of the comparison.
 */
#include "Repo.h"
#include "TestLauf.h"
#include "Testbestand.h"
#include "TestUmgebung.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Testbestand;

// Names are listed as German readers look them up: case does not count, an umlaut stands with its
// vowel, ß with ss.
class TestNamensfolge : public QObject
{
    Q_OBJECT

private slots:
    // Four lists times four cases make sixteen rows; each case gives names in writing order and
    // the order expected, e.g. Strauch, Strauß Bau, Strauz, as ß counts as ss and c sorts before
    // s.
    void folge_data()
    {
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QStringList>("namen"); // in the order they are written
        QTest::addColumn<QStringList>("erwartet");
        const QList<std::tuple<const char *, QStringList, QStringList>> faelle = {
            {"umlauts with their vowels",
             {u"Zora"_s, u"Ülker"_s, u"Ömer"_s, u"ännchen"_s, u"Anton"_s, u"otto"_s, u"Ulf"_s},
             {u"ännchen"_s, u"Anton"_s, u"Ömer"_s, u"otto"_s, u"Ulf"_s, u"Ülker"_s, u"Zora"_s}},
            {"without regard to case", {u"carla"_s, u"Bernd"_s, u"anna"_s}, {u"anna"_s, u"Bernd"_s, u"carla"_s}},
            {"ß as ss", {u"Strauz"_s, u"Strauß Bau"_s, u"Strauch"_s}, {u"Strauch"_s, u"Strauß Bau"_s, u"Strauz"_s}},
            {"accents with their letters", {u"Eva"_s, u"Zeynep"_s, u"Émile"_s}, {u"Émile"_s, u"Eva"_s, u"Zeynep"_s}},
        };
        for (const QString &liste :
             {u"Mitarbeiter"_s, u"aktive Mitarbeiter"_s, u"Kunden"_s, u"Stunden je Mitarbeiter"_s})
            for (const auto &[name, namen, erwartet] : faelle)
                QTest::addRow("%s: %s", qPrintable(liste), name) << liste << namen << erwartet;
    }

    void folge()
    {
        QFETCH(QString, liste);
        QFETCH(QStringList, namen);
        QFETCH(QStringList, erwartet);
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 ba = baustelle(u"Dachausbau"_s);
        for (const QString &name : namen) {
            if (liste == u"Kunden") {
                kunde(name);
            } else {
                // Hours on the one site are what put an employee into stundenJeMitarbeiter(ba).
                const qint64 m = mitarbeiter(name);
                Repo::i().erfasseStunden(
                    StundenErfassung{.mitarbeiterId = m, .baustelleId = ba, .datum = u"2026-03-09"_s, .stunden = 2});
            }
        }
        // An inactive one is missing from the active list only.
        mitarbeiter(u"Inge"_s, 30, 0, false);

        QStringList gelesen;
        if (liste == u"Kunden") {
            for (const Kunde &k : Repo::i().kunden())
                gelesen << k.name;
        } else if (liste == u"Stunden je Mitarbeiter") {
            for (const StundenSumme &s : Repo::i().stundenJeMitarbeiter(ba))
                gelesen << s.mitarbeiter.name;
        } else {
            // true asks for active ones only; Inge is dropped from both lists so the expected
            // orders need not name her.
            for (const Mitarbeiter &m : Repo::i().mitarbeiterListe(liste == u"aktive Mitarbeiter"))
                if (m.name != u"Inge")
                    gelesen << m.name;
        }
        QCOMPARE(gelesen, erwartet);
    }

    // A search keeps the order.
    void sucheInDerFolge()
    {
        TestUmgebung u;
        u.oeffneRepo();
        // Zimmerei Öhler lacks Bau and drops out; Öko-Bau sorts after Obermann Bau because Ö
        // counts as O and k follows b.
        for (const QString &name : {u"Zimmerei Öhler"_s, u"Öko-Bau"_s, u"Obermann Bau"_s, u"ärzte Bau"_s})
            kunde(name);
        QStringList gelesen;
        for (const Kunde &k : Repo::i().kunden(u"Bau"_s))
            gelesen << k.name;
        QCOMPARE(gelesen, (QStringList{u"ärzte Bau"_s, u"Obermann Bau"_s, u"Öko-Bau"_s}));
    }
};

KORVI_TEST_OHNE_GUI(TestNamensfolge)
#include "tst_namensfolge.moc"
