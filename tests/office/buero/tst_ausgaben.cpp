/*
 * Drives the expense form and the expenses tab through their public widgets against the shared
 * repository, and checks the static card builder directly from data rows. Each form test shows a
 * fresh AusgabeFormScreen in a Fenster. It fills fields either by setText or by simulated typing,
 * presses Speichern, and then reads what Repo::i() stored, including the km_satz setting that a
 * save leaves behind. For the CSV tests, sharing and the save dialog are replaced by recorders
 * installed through Teilen::setze and DateiDialog::setze before the tab is shown and removed right
 * after the click, so the checks rely on the export finishing within that click.
 */
#include "AusgabeFormScreen.h"
#include "AusgabenTab.h"
#include "BueroSymbole.h"
#include "BueroTesthilfe.h"
#include "DateiDialog.h"
#include "Fehler.h"
#include "GezeichneteTexte.h"
#include "Icon.h"
#include "HinweisTextFeld.h"
#include "LeerHinweis.h"
#include "Oberflaeche.h"
#include "SchalterFeld.h"
#include "SegmentKnoepfe.h"
#include "Teilen.h"
#include "TestLauf.h"
#include "Umschalter.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace BueroTest;
using namespace OberflaechenTest;

// Registers AusgabeInfo with Qt's meta-type system so QTest::addColumn and QFETCH can carry it in
// data rows.
Q_DECLARE_METATYPE(AusgabeInfo)

namespace {

// Filled by TeilenAufzeichnung with the file list and text handed to sharing, plus the first
// file's bytes read at that moment.
struct Geteilt
{
    QStringList dateien;
    QString text;
    QByteArray inhalt;
};

// Records what would be handed to the system's sharing, with the file's bytes while it still exists.
class TeilenAufzeichnung : public Teilen
{
public:
    // Keeps a reference, so the Geteilt must outlive the recorder for as long as it stays
    // installed; csvWirdGeteilt removes it before g leaves scope.
    explicit TeilenAufzeichnung(Geteilt &g) : m_g(g) {}
    void teile(const QStringList &dateien, const QString &text) override
    {
        m_g.dateien = dateien;
        m_g.text = text;
        // Only the first file is read, and it is read inside the call because the exported file
        // need not exist once sharing returns; value(0) yields an empty path for an empty list
        // instead of going out of range.
        m_g.inhalt = TestUmgebung::leseDatei(dateien.value(0));
    }

private:
    Geteilt &m_g;
};

// The desktop's sharing that cannot open the folder of the file.
class OrdnerZu : public Teilen
{
public:
    void teile(const QStringList &dateien, const QString &) override
    {
        // Throws OrdnerNichtOffen naming the folder of the first file, which the tab has to catch
        // and answer with the save dialog.
        throw OrdnerNichtOffen(u"Der Ordner "_s + QFileInfo(dateien.value(0)).absolutePath()
                               + u" konnte nicht geöffnet werden."_s);
    }
};

// A save dialog answered with a path set by the test, or cancelled; it notes what it was asked.
class Speichern : public DateiDialog
{
public:
    // ziel is the answer to every save request, with std::nullopt standing for a cancelled dialog;
    // gefragt must stay valid while the dialog is installed.
    Speichern(std::optional<QString> ziel, QStringList *gefragt) : m_ziel(std::move(ziel)), m_gefragt(gefragt) {}
    // Appends the title, the suggested name and then each extension, so the test reads index 0 as
    // the title, index 1 as the suggestion and the rest as extensions.
    std::optional<QString> speichernUnter(QWidget *, const QString &titel, const QString &vorschlag,
                                          const QStringList &endungen) override
    {
        *m_gefragt << titel << vorschlag << endungen;
        return m_ziel;
    }
    // Opening is not exercised by these tests and always reports a cancel.
    std::optional<QString> oeffnen(QWidget *, const QStringList &) override { return std::nullopt; }

private:
    std::optional<QString> m_ziel;
    QStringList *m_gefragt;
};

// Builds a plain expense whose category is always Material; callers vary only date, amount and
// description.
Ausgabe ausgabe(const QString &datum, double betrag, const QString &beschreibung = u"Silikon"_s)
{
    Ausgabe a;
    a.datum = datum;
    a.betrag = betrag;
    a.beschreibung = beschreibung;
    a.kategorie = u"Material"_s;
    return a;
}

} // namespace

class TestAusgaben : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }

    // Rows give the info, the expected title and subline, and whether the subline is drawn in the
    // error colour and bold; the last two rows reuse one outlay so that they differ only in
    // erstattet and an emptied description.
    void karte_data()
    {
        QTest::addColumn<AusgabeInfo>("info");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("unter");
        QTest::addColumn<bool>("rot");
        Ausgabe fahrt{.datum = u"2026-03-09"_s, .typ = u"fahrt"_s, .betrag = 37.5, .km = 125, .kategorie = u"Fahrt"_s};
        // A trip without description is titled by its kind, and the site name joins date and
        // kilometres in the subline.
        QTest::newRow("Fahrt ohne Text") << AusgabeInfo{fahrt, u"Altbau Wiehre"_s, std::nullopt} << u"Fahrt"_s
                                         << u"09.03.2026 · 125 km · Altbau Wiehre"_s << false;
        // An employee's outlay not yet refunded is flagged in red and marked as open, and the
        // receipt file adds the paperclip part.
        Ausgabe offen = ausgabe(u"2026-03-08"_s, 12.9);
        offen.mitarbeiter_id = 3;
        offen.beleg_datei = u"beleg_1.jpg"_s;
        QTest::newRow("Auslage offen") << AusgabeInfo{offen, std::nullopt, u"Jan Falk"_s} << u"Silikon"_s
                                       << u"08.03.2026 · Material · Auslage Jan Falk — OFFEN · 📎 Beleg"_s << true;
        // Once refunded and without description, the title falls back to Ausgabe and the subline
        // loses its red.
        offen.erstattet = true;
        offen.beschreibung.clear();
        QTest::newRow("Auslage erstattet") << AusgabeInfo{offen, std::nullopt, u"Jan Falk"_s} << u"Ausgabe"_s
                                           << u"08.03.2026 · Material · Auslage Jan Falk (erstattet) · 📎 Beleg"_s
                                           << false;
    }
    void karte()
    {
        QFETCH(AusgabeInfo, info);
        QFETCH(QString, titel);
        QFETCH(QString, unter);
        QFETCH(bool, rot);
        // ausgabeKarte is static and needs no window, so the card is checked without showing the
        // tab.
        const Kartenzeile z = AusgabenTab::ausgabeKarte(info);
        QCOMPARE(z.titel, titel);
        QCOMPARE(z.unter, unter);
        // The error colour is recognised by the identity of its role pointer, not by a colour
        // value.
        QCOMPARE(z.unterFarbe.rolle == &FarbRollen::error, rot);
        QCOMPARE(z.unterFett, rot);
    }

    // Rates come back as text with a point and no trailing zeros: 0.3 stays 0.3, 1.0 becomes 1,
    // and three decimals survive in 0.425. The stored km_satz values in later tests use this form.
    void satzText_data()
    {
        QTest::addColumn<double>("satz");
        QTest::addColumn<QString>("text");
        QTest::newRow("0,30") << 0.3 << u"0.3"_s;
        QTest::newRow("0,35") << 0.35 << u"0.35"_s;
        QTest::newRow("1") << 1.0 << u"1"_s;
        QTest::newRow("0,425") << 0.425 << u"0.425"_s;
    }
    void satzText()
    {
        QFETCH(double, satz);
        QFETCH(QString, text);
        QCOMPARE(AusgabeFormScreen::satzText(satz), text);
    }

    void fahrtHundertKilometer()
    {
        Fenster f;
        auto *form = f.zeige(new AusgabeFormScreen);
        // With no rate stored, the field starts at 0,30.
        QCOMPARE(form->satz()->text(), u"0,30"_s);
        // Index 1 is the trip segment; the signal is emitted as well so that the form reacts as it
        // does to a tap, whatever setzeAuswahl does by itself.
        form->art()->setzeAuswahl(1);
        emit form->art()->gewaehlt(1);
        // A trip asks for kilometres and hides the amount field, because the amount is computed
        // instead.
        QVERIFY(form->km()->isVisibleTo(form));
        QVERIFY(!form->betrag()->isVisibleTo(form));
        form->beschreibung()->setText(u"Fahrt zur Baustelle Müller"_s);
        form->km()->setText(u"100"_s);
        // 100 km at 0,30 gives 30,00, shown live before saving.
        QCOMPARE(form->fahrtSumme()->text(), u"= 30,00 €"_s);
        klicke(knopf(form, u"Speichern"_s));
        // A successful save takes the form off the top of the navigation; QTRY polls because this
        // may happen after the click returns.
        QTRY_VERIFY(f.nav->oben() != form);
        const Ausgabe a = Repo::i().ausgabenListe().first().ausgabe;
        QCOMPARE(a.typ, u"fahrt"_s);
        // The stored amount is kilometres times rate.
        QCOMPARE(a.betrag, 100 * 0.3);
        QCOMPARE(a.km, 100.0);
        QCOMPARE(a.kategorie, u"Fahrt"_s);
        // The date is never touched, so this is the form's default date.
        QCOMPARE(a.datum, u"2026-03-10"_s);
        // Saving the trip also stores the rate it used, in the point form produced by satzText.
        QCOMPARE(Repo::i().einstellung(u"km_satz"_s), u"0.3"_s);
    }

    // Rows give the rate stored before, the text put into the rate field, the expected live sum
    // for 100 km, and km_satz after saving.
    void satzFeld_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("summe");
        QTest::addColumn<QString>("danach");
        // An empty field falls back to the stored 0.42, so 100 × 0.42 = 42,00, and the setting
        // stays unchanged.
        QTest::newRow("leer: gespeicherter Satz") << u"0.42"_s << QString() << u"= 42,00 €"_s << u"0.42"_s;
        // A trailing unit is accepted; 0,35 gives 35,00 and becomes the new stored 0.35.
        QTest::newRow("mit Einheit") << u"0.3"_s << u"0,35 €/km"_s << u"= 35,00 €"_s << u"0.35"_s;
        // A rate of 0 yields a sum of 0,00 and the trip is saved, but 0 does not replace the
        // stored 0.42.
        QTest::newRow("0: Betrag 0, nicht gespeichert") << u"0.42"_s << u"0"_s << u"= 0,00 €"_s << u"0.42"_s;
        QTest::newRow("neuer Satz") << u"0.3"_s << u"0,35"_s << u"= 35,00 €"_s << u"0.35"_s;
    }
    void satzFeld()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QString, feld);
        QFETCH(QString, summe);
        QFETCH(QString, danach);
        Fenster f;
        // Every row has a stored rate; the guard keeps an empty value from being written as a
        // setting.
        if (!gespeichert.isEmpty())
            Repo::i().setzeEinstellung(u"km_satz"_s, gespeichert);
        auto *form = f.zeige(new AusgabeFormScreen);
        form->art()->setzeAuswahl(1);
        emit form->art()->gewaehlt(1);
        form->beschreibung()->setText(u"Baustelle"_s);
        form->km()->setText(u"100"_s);
        form->satz()->setText(feld);
        // The sum is read straight after setText with no wait.
        QCOMPARE(form->fahrtSumme()->text(), summe);
        klicke(knopf(form, u"Speichern"_s));
        QTRY_VERIFY(f.nav->oben() != form);
        QCOMPARE(Repo::i().einstellung(u"km_satz"_s), danach);
    }

    // Words in the rate field are no rate: refused under it, and neither the trip nor a rate is stored.
    void satzOhneZahl()
    {
        Fenster f;
        auto *form = f.zeige(new AusgabeFormScreen);
        form->art()->setzeAuswahl(1);
        emit form->art()->gewaehlt(1);
        form->beschreibung()->setText(u"Baustelle"_s);
        form->km()->setText(u"100 km"_s);
        form->satz()->setText(u"viel"_s);
        klicke(knopf(form, u"Speichern"_s));
        // The form stays on top because the save was refused.
        QVERIFY(f.nav->oben() == form);
        QCOMPARE(form->satz()->fehler(), u"Keine Zahl: nur Ziffern mit Komma angeben, z. B. 7,5"_s);
        QCOMPARE(Repo::i().ausgabenListe().size(), 0);
        // No rate existed before, and none is written by the refused save.
        QCOMPARE(Repo::i().einstellung(u"km_satz"_s), QString());
    }

    // A plain expense also writes km_satz, here the default 0,30 that the hidden trip field held.
    void ausgabeSpeichertSatzAuch()
    {
        Fenster f;
        auto *form = f.zeige(new AusgabeFormScreen);
        form->beschreibung()->setText(u"Schrauben"_s);
        form->betrag()->setText(u"12,90"_s);
        klicke(knopf(form, u"Speichern"_s));
        QTRY_VERIFY(f.nav->oben() != form);
        const Ausgabe a = Repo::i().ausgabenListe().first().ausgabe;
        QCOMPARE(a.typ, u"ausgabe"_s);
        QCOMPARE(a.betrag, 12.9);
        // Expenses carry no kilometres.
        QCOMPARE(a.km, 0.0);
        QCOMPARE(a.kategorie, u"Material"_s);
        QCOMPARE(Repo::i().einstellung(u"km_satz"_s), u"0.3"_s);
    }

    // A rate typed for a trip and left behind when the entry became an expense: the expense is saved,
    // but a rate the trip refuses is not kept for the next trip.
    void ausgabeBehaeltAbgewiesenenSatzNicht_data()
    {
        QTest::addColumn<QString>("satz");
        // Kept as 1000 €/km before.
        QTest::newRow("1e3") << u"1e3"_s;
        QTest::newRow("über der Grenze") << u"100000000"_s;
        QTest::newRow("drei Nachkommastellen") << u"0,305"_s;
    }
    void ausgabeBehaeltAbgewiesenenSatzNicht()
    {
        QFETCH(QString, satz);
        Fenster f;
        // A stored rate that the refused one must not replace.
        Repo::i().setzeEinstellung(u"km_satz"_s, u"0.42"_s);
        auto *form = f.zeige(new AusgabeFormScreen);
        form->art()->setzeAuswahl(1);
        emit form->art()->gewaehlt(1);
        // Selecting all before typing makes the rejected text replace the prefilled rate.
        form->satz()->zeile()->selectAll();
        QTest::keyClicks(form->satz()->zeile(), satz);
        // Back to expense, while the rejected rate stays in the hidden trip field.
        form->art()->setzeAuswahl(0);
        emit form->art()->gewaehlt(0);
        // keyClicks types into the line edits, so the input takes the same path as a user's
        // keystrokes.
        QTest::keyClicks(form->beschreibung()->zeile(), u"Schrauben"_s);
        QTest::keyClicks(form->betrag()->zeile(), u"12,90"_s);
        klicke(knopf(form, u"Speichern"_s));
        QTRY_VERIFY(f.nav->oben() != form);
        QCOMPARE(Repo::i().ausgabenListe().first().ausgabe.betrag, 12.9);
        // The expense is saved, and the earlier 0.42 survives instead of the rejected rate.
        QCOMPARE(Repo::i().einstellung(u"km_satz"_s), u"0.42"_s);
    }

    void pruefungen()
    {
        Fenster f;
        auto *form = f.zeige(new AusgabeFormScreen);
        // Whitespace counts as no description, and an amount of 0 counts as no amount.
        form->beschreibung()->setText(u"   "_s);
        form->betrag()->setText(u"0"_s);
        klicke(knopf(form, u"Speichern"_s));
        QCOMPARE(form->beschreibung()->fehler(), u"Beschreibung angeben"_s);
        QCOMPARE(form->betrag()->fehler(), u"Betrag angeben"_s);
        form->art()->setzeAuswahl(1);
        emit form->art()->gewaehlt(1);
        form->beschreibung()->setText(u"Fahrt"_s);
        // Negative kilometres are refused as missing.
        form->km()->setText(u"-5"_s);
        klicke(knopf(form, u"Speichern"_s));
        QCOMPARE(form->km()->fehler(), u"Kilometer angeben"_s);
        // The description error clears once a text is present, so errors are recomputed on each
        // save.
        QCOMPARE(form->beschreibung()->fehler(), QString());
        QCOMPARE(f.nav->oben(), form);
        QCOMPARE(Repo::i().ausgabenListe().size(), 0);
        // A failed save writes no rate.
        QVERIFY(Repo::i().einstellung(u"km_satz"_s).isEmpty());
    }

    void betragFeldWeistAb_data()
    {
        QTest::addColumn<QString>("betrag");
        QTest::addColumn<QString>("fehler");
        // Stored and shown as 1.000.000.000.000.117,50 €.
        QTest::newRow("1e15") << u"1e15"_s << u"Zahl ohne Exponent angeben"_s;
        QTest::newRow("1E3") << u"1E3"_s << u"Zahl ohne Exponent angeben"_s;
        // The upper limit is 99.999.999,99, so one hundred million is refused.
        QTest::newRow("über 99.999.999,99") << u"100000000"_s << u"Höchstens 99.999.999,99 €"_s;
        // Stored as 12.345, shown again with two decimals and saved as 12.35 without a touch.
        QTest::newRow("drei Nachkommastellen") << u"12,345"_s << u"Höchstens zwei Nachkommastellen"_s;
    }
    // Each amount is typed key by key and must be refused with its message, leaving the form open
    // and nothing stored.
    void betragFeldWeistAb()
    {
        QFETCH(QString, betrag);
        QFETCH(QString, fehler);
        Fenster f;
        auto *form = f.zeige(new AusgabeFormScreen);
        QTest::keyClicks(form->beschreibung()->zeile(), u"Silikon"_s);
        QTest::keyClicks(form->betrag()->zeile(), betrag);
        klicke(knopf(form, u"Speichern"_s));
        QCOMPARE(form->betrag()->fehler(), fehler);
        QCOMPARE(f.nav->oben(), form);
        QCOMPARE(Repo::i().ausgabenListe().size(), 0);
    }

    // The largest amount and two decimals are kept as typed, also through a second save.
    void betragAnDerGrenze()
    {
        Fenster f;
        auto *form = f.zeige(new AusgabeFormScreen);
        QTest::keyClicks(form->beschreibung()->zeile(), u"Kran"_s);
        QTest::keyClicks(form->betrag()->zeile(), u"99999999,99"_s);
        klicke(knopf(form, u"Speichern"_s));
        QTRY_VERIFY(f.nav->oben() != form);
        const Ausgabe a = Repo::i().ausgabenListe().first().ausgabe;
        // The largest amount is stored exactly as typed.
        QCOMPARE(a.betrag, 99999999.99);
        // Reopened for editing, it shows with a comma and no thousands points, so a second save
        // parses it back to the same value.
        auto *wieder = f.zeige(new AusgabeFormScreen(a));
        QCOMPARE(wieder->betrag()->text(), u"99999999,99"_s);
        klicke(knopf(wieder, u"Speichern"_s));
        QTRY_VERIFY(f.nav->oben() != wieder);
        QCOMPARE(Repo::i().ausgabenListe().first().ausgabe.betrag, 99999999.99);
    }

    void fahrtWeistAb_data()
    {
        QTest::addColumn<QString>("km");
        QTest::addColumn<QString>("satz");
        QTest::addColumn<QString>("kmFehler");
        QTest::addColumn<QString>("satzFehler");
        // Stored as a trip of -10,00 € that lowered the month's sums.
        QTest::newRow("Satz -1") << u"10"_s << u"-1"_s << QString() << u"Der Satz darf nicht negativ sein."_s;
        // Rate errors appear under the rate field and leave the kilometre field clean, and the
        // reverse holds for kilometre errors.
        QTest::newRow("Satz 1e3") << u"10"_s << u"1e3"_s << QString() << u"Zahl ohne Exponent angeben"_s;
        QTest::newRow("Satz 0,305") << u"10"_s << u"0,305"_s << QString() << u"Höchstens zwei Nachkommastellen"_s;
        QTest::newRow("Kilometer 1e15") << u"1e15"_s << u"0,30"_s << u"Zahl ohne Exponent angeben"_s << QString();
        QTest::newRow("Kilometer 12,345") << u"12,345"_s << u"0,30"_s << u"Höchstens zwei Nachkommastellen"_s
                                          << QString();
        // 400.000.000 km at 0,30 would come to 120.000.000 €, beyond the limit, so the kilometre
        // field carries the error.
        QTest::newRow("Fahrt über der Grenze") << u"400000000"_s << u"0,30"_s
                                               << u"Die Fahrt ergibt mehr als 99.999.999,99 €."_s << QString();
    }
    void fahrtWeistAb()
    {
        QFETCH(QString, km);
        QFETCH(QString, satz);
        QFETCH(QString, kmFehler);
        QFETCH(QString, satzFehler);
        Fenster f;
        auto *form = f.zeige(new AusgabeFormScreen);
        form->art()->setzeAuswahl(1);
        emit form->art()->gewaehlt(1);
        QVERIFY(form->km()->isVisibleTo(form));
        QTest::keyClicks(form->beschreibung()->zeile(), u"Fahrt zur Baustelle"_s);
        QTest::keyClicks(form->km()->zeile(), km);
        // Selecting first makes the typed rate replace the default 0,30.
        form->satz()->zeile()->selectAll();
        QTest::keyClicks(form->satz()->zeile(), satz);
        klicke(knopf(form, u"Speichern"_s));
        QCOMPARE(form->km()->fehler(), kmFehler);
        QCOMPARE(form->satz()->fehler(), satzFehler);
        QCOMPARE(f.nav->oben(), form);
        QCOMPARE(Repo::i().ausgabenListe().size(), 0);
        // A refused trip leaves no rate behind.
        QVERIFY(Repo::i().einstellung(u"km_satz"_s).isEmpty());
    }

    void abgeschlosseneBaustelleUndMitarbeiter()
    {
        Fenster f;
        const qint64 ba = baustelle(u"Altbau Wiehre"_s);
        Mitarbeiter m;
        m.name = u"Jan Falk"_s;
        const qint64 jan = Repo::i().speichereMitarbeiter(m);
        Ausgabe a = ausgabe(u"2026-03-01"_s, 40);
        a.baustelle_id = ba;
        a.mitarbeiter_id = jan;
        a.erstattet = true;
        a.id = Repo::i().speichereAusgabe(a);
        // The site is closed only after the expense was saved, so the form has to show a site that
        // is already closed.
        Repo::i().setzeBaustellenStatus(ba, u"abgeschlossen"_s);

        auto *form = f.zeige(new AusgabeFormScreen(a));
        // A closed site appears as a placeholder, yet its id is kept on save, as checked below.
        QCOMPARE(form->baustelle()->currentText(), u"(abgeschlossene Baustelle)"_s);
        QCOMPARE(form->mitarbeiter()->currentText(), u"Jan Falk"_s);
        // The refund switch is visible while an employee is chosen.
        QVERIFY(form->erstattet()->isVisibleTo(form));
        QCOMPARE(form->betrag()->text(), u"40,00"_s);
        QCOMPARE(form->datumKnopf()->text(), u"01.03.2026"_s);
        // No employee: the switch goes and refunded is stored as false, whatever it showed.
        form->mitarbeiter()->setCurrentIndex(0);
        emit form->mitarbeiter()->activated(0);
        QVERIFY(!form->erstattet()->isVisibleTo(form));
        // The switch still reads checked while hidden, and the saved value ignores it.
        QVERIFY(form->erstattet()->schalter()->isChecked());
        klicke(knopf(form, u"Speichern"_s));
        QTRY_VERIFY(f.nav->oben() != form);
        const Ausgabe b = Repo::i().ausgabenListe().first().ausgabe;
        QCOMPARE(b.baustelle_id, std::optional<qint64>(ba));
        QCOMPARE(b.mitarbeiter_id, std::nullopt);
        QCOMPARE(b.erstattet, false);
    }

    void fahrtZurAusgabeBehaeltKategorie()
    {
        Fenster f;
        Ausgabe fahrt{.datum = u"2026-03-02"_s, .typ = u"fahrt"_s, .betrag = 30, .km = 100,
                      .beschreibung = u"Zur Baustelle"_s, .kategorie = u"Fahrt"_s};
        fahrt.id = Repo::i().speichereAusgabe(fahrt);
        auto *form = f.zeige(new AusgabeFormScreen(fahrt));
        // The trip's kilometres are shown as whole-number text.
        QCOMPARE(form->km()->text(), u"100"_s);
        form->art()->setzeAuswahl(0);
        emit form->art()->gewaehlt(0);
        // After switching to an expense no category is selected, yet the trip's category is saved
        // unchanged.
        QCOMPARE(form->kategorie()->currentIndex(), -1);
        form->betrag()->setText(u"8"_s);
        klicke(knopf(form, u"Speichern"_s));
        QTRY_VERIFY(f.nav->oben() != form);
        const Ausgabe a = Repo::i().ausgabenListe().first().ausgabe;
        QCOMPARE(a.typ, u"ausgabe"_s);
        QCOMPARE(a.kategorie, u"Fahrt"_s);
        // Switching to an expense drops the kilometres, and the typed 8 becomes the amount.
        QCOMPARE(a.km, 0.0);
        QCOMPARE(a.betrag, 8.0);
    }

    // Each kind carries its symbol, a receipt and a car, while it is not the chosen one (the chosen one
    // shows the check mark).
    void artenMitSymbol_data()
    {
        QTest::addColumn<int>("gewaehlt");
        QTest::addColumn<QStringList>("zeichen");
        const QString haken = Icon::zeichen(Icon::check);
        QTest::newRow("Ausgabe") << 0 << QStringList{haken, Icon::zeichen(BueroSymbole::auto_)};
        QTest::newRow("Fahrt") << 1 << QStringList{Icon::zeichen(BueroSymbole::beleg), haken};
    }

    void artenMitSymbol()
    {
        QFETCH(int, gewaehlt);
        QFETCH(QStringList, zeichen);
        Fenster f;
        auto *form = f.zeige(new AusgabeFormScreen);
        // A real click on the segment, not setzeAuswahl, so the selection comes from the widget's
        // own handling.
        klicke(form->art()->segment(gewaehlt));
        QCOMPARE(form->art()->auswahl(), gewaehlt);
        for (int i = 0; i < 2; ++i) {
            QStringList gezeichnet;
            // GezeichneteTexte yields the texts the segment drew; only the first one, the symbol,
            // is compared.
            for (const GezeichneteTexte::Text &t : GezeichneteTexte::von(form->art()->segment(i)))
                gezeichnet << t.text;
            QCOMPARE(gezeichnet.first(), zeichen[i]);
        }
    }

    void loeschenFragtErst()
    {
        Fenster f;
        Ausgabe a = ausgabe(u"2026-03-01"_s, 40);
        a.id = Repo::i().speichereAusgabe(a);
        auto *form = f.zeige(new AusgabeFormScreen(a));
        // An existing entry opens in edit mode.
        QCOMPARE(form->titel(), u"Ausgabe bearbeiten"_s);
        klicke(aktion(form, u"Löschen"_s));
        QDialog *frage = nullptr;
        // The confirmation may appear after the action's click returns, so the test polls for the
        // dialog.
        QTRY_VERIFY((frage = dialog(f.nav.get())));
        QCOMPARE(dialogText(frage), u"Der Eintrag wird endgültig gelöscht."_s);
        klicke(knopf(frage, u"Löschen"_s));
        QTRY_VERIFY(f.nav->oben() != form);
        // The entry is deleted only after confirming in the dialog.
        QCOMPARE(Repo::i().ausgabenListe().size(), 0);
    }

    void tabSummenUndListe()
    {
        Fenster f;
        // Saves 305 one-euro expenses spread over days 01 to 09 of one month: i % 9 gives 0 to 8,
        // plus one, padded to two digits.
        for (int i = 0; i < 305; ++i)
            Repo::i().speichereAusgabe(ausgabe(u"2026-03-%1"_s.arg(1 + i % 9, 2, 10, QChar(u'0')), 1));
        // One entry elsewhere in the same year and one in the year before.
        Repo::i().speichereAusgabe(ausgabe(u"2026-01-15"_s, 100));
        Repo::i().speichereAusgabe(ausgabe(u"2025-12-31"_s, 1000));
        auto *tab = f.zeige(new AusgabenTab);
        // Month sum 305 × 1 €; the year sum adds the 100 but not the 1000 from the previous year,
        // giving 405.
        QCOMPARE(tab->monatsSumme()->text(), u"305,00 €"_s);
        QCOMPARE(tab->jahresSumme()->text(), u"Jahr 2026: 405,00 €"_s);
        // Of the 305 entries in the month and 307 in all, the list shows 300 rows.
        QCOMPARE(tab->liste()->modell()->rowCount(), 300);
    }

    void leerHinweis()
    {
        Fenster f;
        auto *tab = f.zeige(new AusgabenTab);
        // With no entries, the empty hint is shown and the month sum is zero.
        QVERIFY(tab->findChild<LeerHinweis *>()->isVisibleTo(tab));
        QCOMPARE(tab->monatsSumme()->text(), u"0,00 €"_s);
    }

    void csvWirdGeteilt()
    {
        Fenster f;
        // The description contains a semicolon, the CSV separator, and must still appear in the
        // file as written.
        Repo::i().speichereAusgabe(ausgabe(u"2026-03-01"_s, 12.5, u"Silikon; weiß"_s));
        Geteilt g;
        // Installed before the tab is shown and removed right after the click; the checks rely on
        // the export finishing within the click.
        Teilen::setze(std::make_unique<TeilenAufzeichnung>(g));
        auto *tab = f.zeige(new AusgabenTab);
        klicke(tab->csvKnopf());
        Teilen::setze(nullptr);
        QCOMPARE(g.text, u"Varlonde — Ausgaben"_s);
        QCOMPARE(g.dateien.size(), 1);
        QVERIFY(g.dateien[0].endsWith(u".csv"_s));
        // The header is compared as bytes, including the three bytes before the column names, with
        // the columns split by semicolons.
        const QByteArray kopf = "\xEF\xBB\xBF" "Datum;Typ;Kategorie;Beschreibung;Baustelle;Ausgelegt von;Erstattet;km;Betrag";
        // On failure the file's bytes are printed.
        QVERIFY2(g.inhalt.startsWith(kopf), g.inhalt.constData());
        QVERIFY(g.inhalt.contains("Silikon; weiß"));
    }

    // Where the folder cannot be opened, the CSV is offered in the save dialog instead of staying hidden
    // in the temporary folder without a word.
    void csvOhneOrdnerWirdGespeichert_data()
    {
        QTest::addColumn<bool>("waehlt");
        QTest::newRow("gespeichert") << true;
        QTest::newRow("abgebrochen") << false;
    }

    void csvOhneOrdnerWirdGespeichert()
    {
        QFETCH(bool, waehlt);
        Fenster f;
        Repo::i().speichereAusgabe(ausgabe(u"2026-03-01"_s, 12.5, u"Silikon; weiß"_s));
        // The target lies inside the test environment's documents folder.
        const QString ziel = f.umgebung->dokumente() + u"/Ausgaben.csv"_s;
        QStringList gefragt;
        Teilen::setze(std::make_unique<OrdnerZu>());
        // waehlt chooses between answering with ziel and cancelling.
        DateiDialog::setze(std::make_unique<Speichern>(waehlt ? std::optional(ziel) : std::nullopt, &gefragt));
        auto *tab = f.zeige(new AusgabenTab);
        klicke(tab->csvKnopf());
        Teilen::setze(nullptr);
        DateiDialog::setze(nullptr);
        // The dialog must be asked with its title, a suggested name ending in .csv, and csv as the
        // only extension.
        QCOMPARE(gefragt.value(0), u"Datei speichern"_s);
        QVERIFY2(gefragt.value(1).endsWith(u".csv"_s), qPrintable(gefragt.value(1)));
        QCOMPARE(gefragt.mid(2), QStringList{u"csv"_s});
        // The file exists only when the dialog answered with a path, so a cancel writes nothing
        // there.
        QCOMPARE(QFile::exists(ziel), waehlt);
        if (waehlt)
            QVERIFY(TestUmgebung::leseDatei(ziel).contains("Silikon; weiß"));
    }
};

KORVI_TEST(TestAusgaben)
#include "tst_ausgaben.moc"
