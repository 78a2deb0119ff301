#include "Repo.h"
#include "StartSicherung.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

class TestStartSicherung : public QObject
{
    Q_OBJECT

private slots:
    // A backup that takes longer than the wait shows the window while it runs, and takes it away after.
    void langeSicherungZeigtFenster()
    {
        TestUmgebung u;
        u.oeffneRepo();
        for (int i = 0; i < 20; ++i)
            TestUmgebung::schreibeDatei(u.bilder() + u"/foto%1.dat"_s.arg(i), QByteArray(200000, char('a' + i)));
        QStringList gesehen;
        int hoechsterStand = -1;
        // The window paints from inside the backup; a timer run by that painting looks at it.
        QTimer blick;
        connect(&blick, &QTimer::timeout, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->objectName() != u"Startsicherung"_s || !w->isVisible())
                    continue;
                for (const QLabel *l : w->findChildren<QLabel *>())
                    gesehen << l->text();
                hoechsterStand = std::max(hoechsterStand, w->findChild<QProgressBar *>()->value());
            }
        });
        blick.start(0);
        QVERIFY(sichereBeimStart(0ms));
        blick.stop();
        QVERIFY(gesehen.contains(u"Sicherung wird erstellt …"_s));
        QVERIFY(hoechsterStand > 0);
        QCOMPARE(QDir(u.dokumente() + u"/backups"_s).entryList({u"*.zip"_s}).size(), 1);
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != u"Startsicherung"_s || !w->isVisible());
    }

    // No backup due, or one quicker than the wait: no window at all.
    void ohneWartenKeinFenster()
    {
        TestUmgebung u;
        u.oeffneRepo();
        QVERIFY(!sichereBeimStart(60s));
        QCOMPARE(QDir(u.dokumente() + u"/backups"_s).entryList({u"*.zip"_s}).size(), 1);
        QVERIFY(!sichereBeimStart(0ms));
    }
};

KORVI_TEST(TestStartSicherung)
#include "tst_startsicherung.moc"
