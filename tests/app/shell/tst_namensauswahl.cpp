/*
 * For each of six places in the app, a fresh repository is filled with five names in a scrambled
 * order and mixed case, the page or dialog that lists them is opened, and its visible entries are
 * compared with one expected order. The row name decides whether customers or employees are
 * stored. The hours dialog is opened from the top page of a Navigation. The other five pages are
 * pushed onto that Navigation and polled until they have loaded. Lists are read whole; the form
 * drop-downs are read without their first entry.
 */
#include "AngebotFormScreen.h"
#include "AusgabeFormScreen.h"
#include "BaustelleFormScreen.h"
#include "KundenScreen.h"
#include "MitarbeiterScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "OberflaechenTest.h"
#include "Repo.h"
#include "Stunden.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QComboBox>
#include <QDialog>
#include <QListView>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Stored in this order, so a list that only keeps insertion order or sorts by code point fails the
// comparison.
const QStringList geschrieben{u"Zora"_s, u"Ömer"_s, u"ännchen"_s, u"Anton"_s, u"otto"_s};
// Umlauts rank with their base letter and case is ignored: "ännchen" precedes "Anton" because a
// equals ä, n equals n, and n precedes t; likewise "Ömer" precedes "otto".
const QStringList deutsch{u"ännchen"_s, u"Anton"_s, u"Ömer"_s, u"otto"_s, u"Zora"_s};

// Reads the display text of column 0 of every row, in the model's row order.
QStringList eintraege(const QListView *liste)
{
    QStringList t;
    for (int i = 0; i < liste->model()->rowCount(); ++i)
        t << liste->model()->index(i, 0).data().toString();
    return t;
}

// A drop-down's names, without its first entry for none.
QStringList eintraege(const QComboBox *auswahl, bool ohneErsten)
{
    QStringList t;
    for (int i = ohneErsten ? 1 : 0; i < auswahl->count(); ++i)
        t << auswahl->itemText(i);
    return t;
}

} // namespace

// Every list and drop-down of employees and customers names them in the order German readers expect.
class TestNamensauswahl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }

    void folge_data()
    {
        QTest::addColumn<QString>("wo");
        for (const char *wo : {"Mitarbeiter & Löhne", "Ausgabe: Ausgelegt von", "Stunden: Mitarbeiter", "Kunden",
                               "Baustelle: Kunde", "Angebot: Kunde"})
            QTest::newRow(wo) << QString::fromUtf8(wo);
    }

    void folge()
    {
        QFETCH(QString, wo);
        TestUmgebung u;
        u.oeffneRepo();
        // "Kunde" also matches "Kunden", so three rows store customers and the other three store
        // employees.
        const bool kunden = wo.contains(u"Kunde");
        for (const QString &name : geschrieben) {
            if (kunden)
                Repo::i().speichereKunde(Kunde{.name = name});
            else
                Repo::i().speichereMitarbeiter(Mitarbeiter{.name = name});
        }
        // The hours dialog is opened for a building site, so every row creates one.
        const qint64 baustelle = Repo::i().speichereBaustelle(Baustelle{.name = u"Dachausbau"_s});

        Navigation nav;
        nav.resize(480, 900);
        // A placeholder page is pushed first, so nav.oben() has a page to open the hours dialog
        // on.
        nav.push(new QWidget);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        QStringList gezeigt;
        if (wo == u"Stunden: Mitarbeiter") {
            stundenErfassenDialog(nav.oben(), baustelle);
            QDialog *dialog = OberflaechenTest::dialog(&nav);
            QVERIFY(dialog);
            // The hours dialog's drop-down is read from its first entry, so no entry is skipped.
            gezeigt = eintraege(dialog->findChild<QComboBox *>(), false);
        } else {
            QWidget *seite = wo == u"Mitarbeiter & Löhne"        ? static_cast<QWidget *>(new MitarbeiterScreen)
                           : wo == u"Kunden"                      ? static_cast<QWidget *>(new KundenScreen)
                           : wo == u"Ausgabe: Ausgelegt von"      ? static_cast<QWidget *>(new AusgabeFormScreen)
                           : wo == u"Baustelle: Kunde"            ? static_cast<QWidget *>(new BaustelleFormScreen)
                                                                  : static_cast<QWidget *>(new AngebotFormScreen);
            nav.push(seite);
            // Polls until the page reports that it has loaded, because its names may arrive after
            // it is shown.
            QTRY_VERIFY(OberflaechenTest::geladen(seite));
            if (wo == u"Mitarbeiter & Löhne" || wo == u"Kunden") {
                gezeigt = eintraege(seite->findChild<QListView *>(wo == u"Kunden" ? u"KundenListe"_s : u"MitarbeiterListe"_s));
            } else {
                const QString name = wo.startsWith(u"Ausgabe") ? u"AusgabeMitarbeiter"_s
                                   : wo.startsWith(u"Angebot") ? u"AngebotKunde"_s
                                                               : u"Kunde"_s;
                // Skips the first entry, which stands for no choice.
                gezeigt = eintraege(seite->findChild<QComboBox *>(name), true);
            }
        }
        QCOMPARE(gezeigt, deutsch);
    }
};

KORVI_TEST(TestNamensauswahl)
#include "tst_namensauswahl.moc"
