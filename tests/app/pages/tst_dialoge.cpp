/*
 * Checks the confirmation dialog from bestaetigen and the snackbars. Each way of closing the
 * dialog answers the callback exactly once, and only the action button answers yes. The cancel
 * button holds the focus, and labels show text as plain text. No answer comes once the context
 * widget is gone. A new snackbar replaces the shown one and leaves by itself. init gives each test
 * a fresh shown parent window, and cleanup deletes it together with any dialogs and snackbars left
 * on it.
 */
#include "Dialoge.h"
#include "Snackbar.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestDialoge : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void antworten_data();
    void antworten();
    void standardAktionIstLoeschen();
    void textBleibtText();
    void keineAntwortOhneKontext();
    void zweiSnacksZeigenNurDenZweiten();

private:
    std::unique_ptr<QWidget> m_fenster;
};

void TestDialoge::init()
{
    m_fenster = std::make_unique<QWidget>();
    m_fenster->resize(800, 600);
    m_fenster->show();
}

void TestDialoge::cleanup() { m_fenster.reset(); }

void TestDialoge::antworten_data()
{
    QTest::addColumn<QString>("weg");
    QTest::addColumn<bool>("ja");
    QTest::newRow("bestätigen") << u"aktion"_s << true;
    QTest::newRow("abbrechen") << u"abbrechen"_s << false;
    QTest::newRow("daneben tippen") << u"daneben"_s << false;
    QTest::newRow("escape") << u"escape"_s << false;
    // The safe choice has the focus: keys that press the focused or default button answer no.
    QTest::newRow("enter") << u"enter"_s << false;
    QTest::newRow("leertaste") << u"leertaste"_s << false;
}

void TestDialoge::antworten()
{
    QFETCH(QString, weg);
    QFETCH(bool, ja);
    QList<bool> antworten;
    // This overload takes its own action label, "Entfernen"; the one without it labels the action
    // "Löschen".
    QDialog *d = bestaetigen(m_fenster.get(), u"Teil löschen?"_s, u"Wirklich?"_s, u"Entfernen"_s,
                             [&antworten](bool a) { antworten << a; });
    QTRY_VERIFY(d->isVisible());
    auto knopf = [d](const QString &text) {
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->text() == text)
                return b;
        return static_cast<QPushButton *>(nullptr);
    };
    QVERIFY(knopf(u"Abbrechen"_s));
    QVERIFY(knopf(u"Entfernen"_s));
    // The enter and space rows rely on this: the keys go to the focused cancel button.
    QCOMPARE(d->focusWidget(), knopf(u"Abbrechen"_s));
    if (weg == u"aktion"_s)
        QTest::mouseClick(knopf(u"Entfernen"_s), Qt::LeftButton);
    else if (weg == u"abbrechen"_s)
        QTest::mouseClick(knopf(u"Abbrechen"_s), Qt::LeftButton);
    else if (weg == u"daneben"_s)
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(5, 5));
    else if (weg == u"enter"_s || weg == u"leertaste"_s)
        QTest::keyClick(d->focusWidget(), weg == u"enter"_s ? Qt::Key_Return : Qt::Key_Space);
    else
        QTest::keyClick(d, Qt::Key_Escape);
    // The test waits for the one answer, then waits another 20 ms to show that no second call
    // follows.
    QTRY_COMPARE(antworten.size(), 1);
    QCOMPARE(antworten.first(), ja);
    QTest::qWait(20);
    QCOMPARE(antworten.size(), 1);
}

void TestDialoge::standardAktionIstLoeschen()
{
    QDialog *d = bestaetigen(m_fenster.get(), u"Titel"_s, u"Text"_s, [](bool) {});
    bool gefunden = false;
    for (QPushButton *b : d->findChildren<QPushButton *>())
        gefunden |= b->text() == u"Löschen"_s;
    QVERIFY(gefunden);
    // The dialog is rejected so that it does not stay open under the window.
    d->reject();
}

void TestDialoge::textBleibtText()
{
    // The markup and the ampersand would change under rich text; as plain text they show as
    // written.
    const QString name = u"<b>Müller</b> & Söhne"_s;
    QDialog *d = bestaetigen(m_fenster.get(), name, name, [](bool) {});
    for (QLabel *l : d->findChildren<QLabel *>())
        QCOMPARE(l->textFormat(), Qt::PlainText);
    d->reject();
    Snackbar *s = Snackbar::zeige(m_fenster.get(), name);
    for (QLabel *l : s->findChildren<QLabel *>())
        QCOMPARE(l->textFormat(), Qt::PlainText);
}

void TestDialoge::keineAntwortOhneKontext()
{
    auto *kontext = new QWidget(m_fenster.get());
    bool gerufen = false;
    QDialog *d = bestaetigen(kontext, u"Titel"_s, u"Text"_s, [&gerufen](bool) { gerufen = true; });
    // The context is deleted before the dialog is accepted, so the callback must not run.
    delete kontext;
    d->accept();
    QTest::qWait(20);
    QVERIFY(!gerufen);
}

void TestDialoge::zweiSnacksZeigenNurDenZweiten()
{
    zeigeSnack(m_fenster.get(), u"Erste Meldung"_s);
    zeigeSnack(m_fenster.get(), u"Zweite Meldung"_s);
    QCOMPARE(Snackbar::aktuelle(m_fenster.get())->text(), u"Zweite Meldung"_s);
    // The first snackbar may leave later than the second appears, so the count is polled until
    // only one remains.
    QTRY_COMPARE(m_fenster->findChildren<Snackbar *>().size(), 1);
    QCOMPARE(m_fenster->findChildren<Snackbar *>().first()->text(), u"Zweite Meldung"_s);
    // It goes by itself after the standard time.
    QTRY_VERIFY_WITH_TIMEOUT(m_fenster->findChildren<Snackbar *>().isEmpty(), Snackbar::standardDauer + 2000);
}

KORVI_TEST(TestDialoge)
#include "tst_dialoge.moc"
