/*
 * Tests the dialog for recording hours on a site and the StundenZeile rows that show stored
 * entries. The dialog is opened through stundenErfassenDialog from a page titled Baustelle. Every
 * test rebuilds the environment, one site named Fassade, and a navigation stack of a blank
 * placeholder under that page. oeffneDialog takes whichever dialog is open over the stack, and
 * waehleZeit works the time picker behind the Von and Bis buttons. What a save stored is read back
 * through Repo, and eintraege counts entries up to 100.
 */
#include "Kalender.h"
#include "MitarbeiterFormScreen.h"
#include "Navigation.h"
#include "OberflaechenTest.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "SegmentKnoepfe.h"
#include "Seite.h"
#include "Stunden.h"
#include "StundenDialog.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QSpinBox>

using namespace Qt::Literals::StringLiterals;
using namespace OberflaechenTest;

class TestStunden : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }
    void init();
    void cleanup();
    void ohneAktiveMitarbeiterFragtEs_data();
    void ohneAktiveMitarbeiterFragtEs();
    void speichernSofortGibtAchtEinhalb();
    void zeitenUndPause_data();
    void zeitenUndPause();
    void dauer_data();
    void dauer();
    void modusWechselBehaeltZeiten();
    void abbrechenSpeichertNichts();
    void tagWaehlen();
    void zeile_data();
    void zeile();
    void zeileLoeschen();
    void langeNotizBrichtUm();

private:
    StundenDialog *oeffneDialog();
    // The limit of 100 is well above the handful of entries these tests store.
    int eintraege() const { return int(Repo::i().stundenListe(100).size()); }
    void waehleZeit(StundenDialog *d, const QString &knopfName, QTime zeit);

    std::unique_ptr<TestUmgebung> m_umgebung;
    std::unique_ptr<Navigation> m_nav;
    // The site page the dialog is opened from and that forms return to.
    Seite *m_seite = nullptr;
    qint64 m_baustelle = 0;
};

void TestStunden::init()
{
    m_umgebung = std::make_unique<TestUmgebung>();
    m_umgebung->oeffneRepo();
    m_baustelle = Repo::i().speichereBaustelle(Baustelle{.name = u"Fassade"_s});
    m_nav = std::make_unique<Navigation>();
    m_nav->resize(412, 860);
    m_seite = new Seite(u"Baustelle"_s);
    // The placeholder under the site page lets a test see the site page back on top after a form
    // closes.
    m_nav->push(new QWidget);
    m_nav->push(m_seite);
    m_nav->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
}

void TestStunden::cleanup()
{
    m_nav.reset();
    m_umgebung.reset();
}

StundenDialog *TestStunden::oeffneDialog()
{
    stundenErfassenDialog(m_seite, m_baustelle);
    // Null when the open dialog is not a StundenDialog, as when the prompt for a missing employee
    // shows instead.
    return qobject_cast<StundenDialog *>(dialog(m_nav.get()));
}

void TestStunden::waehleZeit(StundenDialog *d, const QString &knopfName, QTime zeit)
{
    // The time button opens a picker with hour and minute spin boxes and an OK button.
    QTest::mouseClick(d->findChild<QAbstractButton *>(knopfName), Qt::LeftButton);
    QDialog *wahl = dialog(d);
    QVERIFY(wahl);
    auto *stunde = wahl->findChild<QSpinBox *>(u"Stunde"_s);
    auto *minute = wahl->findChild<QSpinBox *>(u"Minute"_s);
    QVERIFY(stunde && minute);
    // 24-hour form
    QCOMPARE(stunde->maximum(), 23);
    stunde->setValue(zeit.hour());
    minute->setValue(zeit.minute());
    QTest::mouseClick(knopf(wahl, u"OK"_s), Qt::LeftButton);
}

void TestStunden::ohneAktiveMitarbeiterFragtEs_data()
{
    QTest::addColumn<bool>("inaktiverDa");
    // An inactive employee counts as none: both rows must get the same prompt instead of the hours
    // dialog.
    QTest::newRow("nobody") << false;
    QTest::newRow("only an inactive one") << true;
}

void TestStunden::ohneAktiveMitarbeiterFragtEs()
{
    QFETCH(bool, inaktiverDa);
    if (inaktiverDa)
        Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"Ömer"_s, .aktiv = false});
    stundenErfassenDialog(m_seite, m_baustelle);
    QDialog *frage = dialog(m_nav.get());
    QVERIFY(frage);
    QVERIFY(!qobject_cast<StundenDialog *>(frage));
    QCOMPARE(frage->findChild<QLabel *>(u"titel"_s)->text(), u"Noch keine Mitarbeiter"_s);
    QCOMPARE(frage->findChild<QLabel *>(u"text"_s)->text(),
             u"Um Stunden zu erfassen, lege zuerst unter Mehr → Mitarbeiter & Löhne einen Mitarbeiter an (auch dich selbst)."_s);
    QTest::mouseClick(knopf(frage, u"Jetzt anlegen"_s), Qt::LeftButton);
    auto *form = qobject_cast<MitarbeiterFormScreen *>(m_nav->oben());
    QVERIFY(form);
    QCOMPARE(form->titel(), u"Neuer Mitarbeiter"_s);
    // Saving the new employee returns to the site; the hours dialog does not follow.
    feld(form, u"Name *"_s)->setText(u"Jan"_s);
    QTest::mouseClick(knopf(form, u"Speichern"_s), Qt::LeftButton);
    QCOMPARE(m_nav->oben(), m_seite);
    // A short wait gives a queued reopening of the hours dialog time to appear, so its absence is
    // meaningful.
    QTest::qWait(20);
    QVERIFY(!dialog(m_nav.get()));
    QCOMPARE(eintraege(), 0);
}

void TestStunden::speichernSofortGibtAchtEinhalb()
{
    // Three employees, one of them inactive. The picker lists the two active ones by name ignoring
    // case, so Berta comes before carl and is preselected.
    Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"carl"_s});
    const qint64 berta = Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"Berta"_s});
    Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"Anton"_s, .aktiv = false});
    StundenDialog *d = oeffneDialog();
    QVERIFY(d);
    // Defaults are 8:00 to 17:00 with a 30 minute break: 540 − 30 = 510 min = 8,5 h.
    QCOMPARE(d->findChild<QLabel *>(u"StundenErgebnis"_s)->text(), u"= 8,5 h"_s);
    auto *wer = d->findChild<QComboBox *>();
    QCOMPARE(wer->count(), 2);
    QCOMPARE(wer->currentText(), u"Berta"_s);
    QCOMPARE(d->findChild<QAbstractButton *>(u"StundenTag"_s)->text(), u"10.03.2026"_s);
    // One save must send exactly one change notice.
    QSignalSpy gemeldet(&Repo::i(), &Repo::geaendert);
    QTest::mouseClick(knopf(d, u"Speichern"_s), Qt::LeftButton);
    QCOMPARE(gemeldet.size(), 1);
    const QList<StundenEintrag> liste = Repo::i().stundenListe(10, m_baustelle, berta);
    QCOMPARE(liste.size(), 1);
    QCOMPARE(liste[0].stunden, 8.5);
    QCOMPARE(liste[0].datum, u"2026-03-10"_s);
    // Times are stored as minutes after midnight: 8·60 = 480 and 17·60 = 1020.
    QCOMPARE(liste[0].start_min, std::optional<int>(480));
    QCOMPARE(liste[0].ende_min, std::optional<int>(1020));
    QCOMPARE(liste[0].pause_min, 30);
    QCOMPARE(liste[0].notiz, QString());
}

void TestStunden::zeitenUndPause_data()
{
    QTest::addColumn<QTime>("von");
    QTest::addColumn<QTime>("bis");
    QTest::addColumn<int>("pause");
    QTest::addColumn<QString>("anzeige");
    QTest::addColumn<double>("stunden");  // 0: nothing stored
    // 7:00 to 16:15 is 555 min; less 45 that is 510 min = 8,5 h.
    QTest::newRow("7:00 to 16:15, 45 min") << QTime(7, 0) << QTime(16, 15) << 45 << u"= 8,5 h"_s << 8.5;
    // 260 min is 4,33… h. The label rounds to one decimal, while the stored value keeps the full
    // 260 / 60.
    QTest::newRow("no break") << QTime(8, 0) << QTime(12, 20) << 0 << u"= 4,3 h"_s << 260 / 60.0;
    // A break as long as the span leaves nothing and is refused like an end before the start. A
    // span across midnight is refused the same way.
    QTest::newRow("break eats all") << QTime(8, 0) << QTime(8, 30) << 30 << u"Bis-Zeit muss nach Von liegen"_s << 0.0;
    QTest::newRow("end before start") << QTime(17, 0) << QTime(8, 0) << 0 << u"Bis-Zeit muss nach Von liegen"_s << 0.0;
    QTest::newRow("over midnight") << QTime(22, 0) << QTime(2, 0) << 0 << u"Bis-Zeit muss nach Von liegen"_s << 0.0;
}

void TestStunden::zeitenUndPause()
{
    QFETCH(QTime, von);
    QFETCH(QTime, bis);
    QFETCH(int, pause);
    QFETCH(QString, anzeige);
    QFETCH(double, stunden);
    Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"Jan"_s});
    StundenDialog *d = oeffneDialog();
    waehleZeit(d, u"StundenVon"_s, von);
    waehleZeit(d, u"StundenBis"_s, bis);
    auto *pausen = d->findChild<QComboBox *>(u"StundenPause"_s);
    // The break choices carry their minutes as item data.
    pausen->setCurrentIndex(pausen->findData(pause));
    QCOMPARE(d->findChild<QLabel *>(u"StundenErgebnis"_s)->text(), anzeige);
    // The Von button's accessible name reads out the chosen time as HH:mm.
    QCOMPARE(d->findChild<QAbstractButton *>(u"StundenVon"_s)->accessibleName(), u"von "_s + von.toString(u"HH:mm"_s));
    QTest::mouseClick(knopf(d, u"Speichern"_s), Qt::LeftButton);
    // In every row the dialog is gone after Speichern, and refused spans leave no entry.
    QVERIFY(!dialog(m_nav.get()));
    const QList<StundenEintrag> liste = Repo::i().stundenListe(10);
    if (stunden == 0) {
        QVERIFY(liste.isEmpty());
        return;
    }
    QCOMPARE(liste.size(), 1);
    QCOMPARE(liste[0].stunden, stunden);
    QCOMPARE(liste[0].start_min, std::optional<int>(von.hour() * 60 + von.minute()));
    QCOMPARE(liste[0].pause_min, pause);
}

void TestStunden::dauer_data()
{
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<double>("stunden");  // 0: nothing stored
    QTest::addColumn<QString>("fehler");  // set: the dialog stays open and says it under the field
    QTest::newRow("comma") << u"7,5"_s << 7.5 << QString();
    // A point counts as ambiguous, as in the staff form, and the dialog stays open with the
    // message.
    QTest::newRow("point") << u"7.5"_s << 0.0 << u"Nicht eindeutig: Dezimalstellen mit Komma (1.500,50)"_s;
    QTest::newRow("quarter hours") << u"7,25"_s << 7.25 << QString();
    // In duration mode 4 h is just a number; there is no start or end to cross midnight.
    QTest::newRow("over midnight") << u"4"_s << 4.0 << QString();
    QTest::newRow("a whole day") << u"24"_s << 24.0 << QString();
    // Zero, negative and empty amounts close the dialog without an error and store nothing.
    QTest::newRow("zero") << u"0"_s << 0.0 << QString();
    QTest::newRow("negative") << u"-2"_s << 0.0 << QString();
    QTest::newRow("empty") << QString() << 0.0 << QString();
    // Closed the dialog and stored nothing, without a word.
    QTest::newRow("not a number") << u"acht"_s << 0.0 << u"Stunden als Zahl angeben, z. B. 7,5"_s;
    QTest::newRow("with its unit") << u"7,5 h"_s << 7.5 << QString();
    // The ceiling is 24 h: exactly 24 is accepted, 24,25 refused.
    QTest::newRow("more than a day") << u"24,25"_s << 0.0 << u"Höchstens 24 Stunden"_s;
    QTest::newRow("exponent") << u"1e15"_s << 0.0 << u"Zahl ohne Exponent angeben"_s;
    QTest::newRow("three decimals") << u"7,255"_s << 0.0 << u"Höchstens zwei Nachkommastellen"_s;
}

void TestStunden::dauer()
{
    QFETCH(QString, getippt);
    QFETCH(double, stunden);
    QFETCH(QString, fehler);
    Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"Jan"_s});
    StundenDialog *d = oeffneDialog();
    // Segment 1 switches to entering a duration, and its field starts at 8.
    d->findChild<SegmentKnoepfe *>()->segment(1)->click();
    TextFeld *feldStunden = feld(d, u"Stunden"_s);
    QVERIFY(feldStunden->isVisible());
    QCOMPARE(feldStunden->text(), u"8"_s);
    // Select-all then Backspace empties the field the way a user would before typing.
    feldStunden->zeile()->selectAll();
    QTest::keyClick(feldStunden->zeile(), Qt::Key_Backspace);
    QTest::keyClicks(feldStunden->zeile(), getippt);
    // The note is typed with blanks, which must be trimmed when stored.
    QTest::keyClicks(feld(d, u"Notiz (optional)"_s)->zeile(), u"  Dach  "_s);
    QTest::mouseClick(knopf(d, u"Speichern"_s), Qt::LeftButton);
    // The dialog stays on top exactly when an error is expected.
    QCOMPARE(dialog(m_nav.get()) == d, !fehler.isEmpty());
    QCOMPARE(feldStunden->fehler(), fehler);
    const QList<StundenEintrag> liste = Repo::i().stundenListe(10);
    if (stunden == 0) {
        QVERIFY(liste.isEmpty());
        return;
    }
    QCOMPARE(liste.size(), 1);
    QCOMPARE(liste[0].stunden, stunden);
    // Duration entries store no start, no end and no break.
    QVERIFY(!liste[0].start_min);
    QVERIFY(!liste[0].ende_min);
    QCOMPARE(liste[0].pause_min, 0);
    QCOMPARE(liste[0].notiz, u"Dach"_s);
}

void TestStunden::modusWechselBehaeltZeiten()
{
    Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"Jan"_s});
    StundenDialog *d = oeffneDialog();
    // Only the start moves to 7:00. With the default 17:00 end and 30 min break that gives 600 −
    // 30 = 570 min = 9,5 h.
    waehleZeit(d, u"StundenVon"_s, QTime(7, 0));
    auto *modus = d->findChild<SegmentKnoepfe *>();
    modus->segment(1)->click();
    // The result label belongs to times mode and hides in duration mode.
    QVERIFY(!d->findChild<QLabel *>(u"StundenErgebnis"_s)->isVisible());
    feld(d, u"Stunden"_s)->setText(u"3"_s);
    modus->segment(0)->click();
    QCOMPARE(d->findChild<QLabel *>(u"StundenErgebnis"_s)->text(), u"= 9,5 h"_s);
    modus->segment(1)->click();
    // Each mode keeps its own input across switches.
    QCOMPARE(feld(d, u"Stunden"_s)->text(), u"3"_s);
    modus->segment(0)->click();
    // Saving in times mode stores the computed 9,5 h, not the 3 typed in duration mode.
    QTest::mouseClick(knopf(d, u"Speichern"_s), Qt::LeftButton);
    QCOMPARE(Repo::i().stundenListe(10).value(0).stunden, 9.5);
}

void TestStunden::abbrechenSpeichertNichts()
{
    Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"Jan"_s});
    StundenDialog *d = oeffneDialog();
    // Both the cancel button and Escape close the dialog without storing anything.
    QTest::mouseClick(knopf(d, u"Abbrechen"_s), Qt::LeftButton);
    d = oeffneDialog();
    QTest::keyClick(d, Qt::Key_Escape);
    QCOMPARE(eintraege(), 0);
}

void TestStunden::tagWaehlen()
{
    Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"Jan"_s});
    // The environment clock fixes today, so the calendar's limits are known.
    m_umgebung->setzeZeit(QDateTime(QDate(2026, 3, 10), QTime(18, 30)));
    StundenDialog *d = oeffneDialog();
    QTest::mouseClick(d->findChild<QAbstractButton *>(u"StundenTag"_s), Qt::LeftButton);
    QDialog *wahl = dialog(d);
    auto *kalender = wahl->findChild<Kalender *>();
    QCOMPARE(kalender->wahl(), QDate(2026, 3, 10));
    // Up to tomorrow; the day after cannot be picked.
    QVERIFY(kalender->tag(QDate(2026, 3, 11))->isEnabled());
    QAbstractButton *uebermorgen = kalender->tag(QDate(2026, 3, 12));
    QVERIFY(!uebermorgen->isEnabled());
    QTest::mouseClick(uebermorgen, Qt::LeftButton);
    // Clicking a disabled day leaves the selection unchanged.
    QCOMPARE(kalender->wahl(), QDate(2026, 3, 10));
    QTest::mouseClick(kalender->tag(QDate(2026, 3, 2)), Qt::LeftButton);
    QTest::mouseClick(knopf(wahl, u"OK"_s), Qt::LeftButton);
    // The button shows the day as dd.MM.yyyy, while the entry stores it in ISO form.
    QCOMPARE(d->findChild<QAbstractButton *>(u"StundenTag"_s)->text(), u"02.03.2026"_s);
    QTest::mouseClick(knopf(d, u"Speichern"_s), Qt::LeftButton);
    QCOMPARE(Repo::i().stundenListe(10).value(0).datum, u"2026-03-02"_s);
}

void TestStunden::zeile_data()
{
    QTest::addColumn<std::optional<int>>("start");
    QTest::addColumn<std::optional<int>>("ende");
    QTest::addColumn<int>("pause");
    QTest::addColumn<QString>("notiz");
    QTest::addColumn<bool>("mitBaustelle");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QString>("unten");
    // Without mitBaustelle the title names the employee, with it the site. The second line holds
    // the day, the times, the break only when above zero, and the note.
    QTest::newRow("times and break, on the site") << std::optional<int>(480) << std::optional<int>(1020) << 30
                                                   << u"Gerüst"_s << false << u"8,5 h · Jan Falk"_s
                                                   << u"09.03.2026 · 08:00 – 17:00 · 30 min Pause · Gerüst"_s;
    // 990 min is 16:30, so 8:00 to 16:30 with no break is the same 8,5 h.
    QTest::newRow("no break, on the employee") << std::optional<int>(480) << std::optional<int>(990) << 0 << QString()
                                               << true << u"8,5 h · Fassade"_s << u"09.03.2026 · 08:00 – 16:30"_s;
    // With no start or end, only the day is left under the title.
    QTest::newRow("duration only") << std::optional<int>() << std::optional<int>() << 0 << QString() << false
                                   << u"8,5 h · Jan Falk"_s << u"09.03.2026"_s;
}

void TestStunden::zeile()
{
    QFETCH(std::optional<int>, start);
    QFETCH(std::optional<int>, ende);
    QFETCH(int, pause);
    QFETCH(QString, notiz);
    QFETCH(bool, mitBaustelle);
    QFETCH(QString, titel);
    QFETCH(QString, unten);
    const StundenEintrag e{.id = 1, .datum = u"2026-03-09"_s, .stunden = 8.5, .start_min = start, .ende_min = ende,
                           .pause_min = pause, .notiz = notiz, .m_name = u"Jan Falk"_s, .ba_name = u"Fassade"_s};
    StundenZeile z(e, mitBaustelle);
    z.show();
    QCOMPARE(z.titel(), titel);
    QCOMPARE(z.unterzeile(), unten);
    // The row's accessible name joins both lines with a comma.
    QCOMPARE(z.accessibleName(), titel + u", "_s + unten);
    // The button names the entry it deletes.
    QVERIFY(aktion(&z, u"Eintrag löschen: "_s + titel + u", "_s + unten));
}

void TestStunden::zeileLoeschen()
{
    const qint64 jan = Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"Jan"_s});
    Repo::i().erfasseStunden({.mitarbeiterId = jan, .baustelleId = m_baustelle, .datum = u"2026-03-09"_s, .stunden = 7.5});
    // The row shows the entry as read back from Repo.
    auto *z = new StundenZeile(Repo::i().stundenListe(1).first(), false);
    m_seite->setzeInhalt(z);
    const QString name = u"Eintrag löschen: "_s + z->accessibleName();
    // Polled until the action named after the row can be found.
    QTRY_VERIFY(aktion(z, name));
    QAbstractButton *loeschen = aktion(z, name);
    QTest::mouseClick(loeschen, Qt::LeftButton);
    QDialog *frage = dialog(m_nav.get());
    QCOMPARE(frage->findChild<QLabel *>(u"titel"_s)->text(), u"Stunden löschen?"_s);
    // The prompt names the hours with a decimal comma and the day.
    QCOMPARE(frage->findChild<QLabel *>(u"text"_s)->text(), u"7,5 h vom 09.03.2026 werden gelöscht."_s);
    // Cancel keeps the entry; the same button then deletes it once the prompt is confirmed.
    QTest::mouseClick(knopf(frage, u"Abbrechen"_s), Qt::LeftButton);
    QCOMPARE(eintraege(), 1);
    QTest::mouseClick(loeschen, Qt::LeftButton);
    QTest::mouseClick(knopf(dialog(m_nav.get()), u"Löschen"_s), Qt::LeftButton);
    QCOMPARE(eintraege(), 0);
}

// A note typed without blanks wraps inside its words: the row never asks for more width than a phone's.
void TestStunden::langeNotizBrichtUm()
{
    // Seventeen letters twenty times: 340 characters with no space to break at.
    const QString notiz = QString(u"Gerüstverankerung"_s).repeated(20);
    const StundenEintrag e{.id = 1, .datum = u"2026-03-09"_s, .stunden = 8.5, .notiz = notiz, .m_name = u"Jan Falk"_s};
    StundenZeile z(e, false);
    // On failure, the message prints the width the row asked for.
    QVERIFY2(z.minimumSizeHint().width() <= 360, qPrintable(QString::number(z.minimumSizeHint().width())));
    z.resize(360, z.heightForWidth(360));
    z.show();
    QVERIFY(QTest::qWaitForWindowExposed(&z));
    // More than three lines tall at 360 pixels means the note has wrapped.
    QVERIFY(z.height() > 3 * z.fontMetrics().height());
    // Wrapping changes only the layout: the sub-line text is still the full note after the day.
    QCOMPARE(z.unterzeile(), u"09.03.2026 · "_s + notiz);
}

KORVI_TEST(TestStunden)
#include "tst_stunden.moc"
