/*
 * Checks with four buttons in one window whether focus returns to a button that was disabled and
 * enabled again. Each row focuses Bericht, disables it and Abschlag so the focus lands on Skizze,
 * then does nothing, presses a key on Skizze, or clicks Foto. After both buttons are enabled again
 * the focus must be on Bericht when untouched and otherwise stay on the button used.
 */
#include "EchteEingabe.h"
#include "Oberflaeche.h"
#include "TestLauf.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// A button disabled while its work runs loses the focus to the next one; enabled again it gets it back,
// unless the user has meanwhile used the one the focus went to or gone elsewhere.
class TestFokusRueckgabe : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }

    void zurueckZumKnopf_data()
    {
        QTest::addColumn<QString>("dazwischen");
        QTest::addColumn<QString>("danach");
        QTest::newRow("untouched") << QString() << u"Bericht"_s;
        QTest::newRow("next one used") << u"Taste auf Skizze"_s << u"Skizze"_s;
        QTest::newRow("focus moved on") << u"Klick auf Foto"_s << u"Foto"_s;
    }
    void zurueckZumKnopf()
    {
        QFETCH(QString, dazwischen);
        QFETCH(QString, danach);
        QWidget fenster;
        auto *spalte = new QVBoxLayout(&fenster);
        auto *bericht = new QPushButton(u"Bericht"_s);
        auto *abschlag = new QPushButton(u"Abschlag"_s);
        auto *skizze = new QPushButton(u"Skizze"_s);
        auto *foto = new QPushButton(u"Foto"_s);
        for (QPushButton *k : {bericht, abschlag, skizze, foto})
            spalte->addWidget(k);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        bericht->setFocus(Qt::TabFocusReason);
        // Disabling the focused button passes the focus on; Abschlag is disabled too, so the next
        // enabled button is Skizze.
        bericht->setEnabled(false);
        abschlag->setEnabled(false);
        QCOMPARE(QApplication::focusWidget(), skizze);
        // The key goes to the window and so reaches the focused Skizze.
        if (dazwischen == u"Taste auf Skizze"_s)
            EchteEingabe::taste(&fenster, Qt::Key_A);
        else if (dazwischen == u"Klick auf Foto"_s)
            QTest::mouseClick(foto, Qt::LeftButton);
        abschlag->setEnabled(true);
        bericht->setEnabled(true);
        // Gives pending events 20 ms to run before the focus is compared.
        QTest::qWait(20);
        QCOMPARE(static_cast<QPushButton *>(QApplication::focusWidget())->text(), danach);
    }
};

KORVI_TEST(TestFokusRueckgabe)
#include "tst_fokusrueckgabe.moc"
