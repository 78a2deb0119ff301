// Reads in the store's workers: on a connection of their own, never writing, and never holding the file
// open once the store has closed it (a restore swaps the file then).

#include "Fehler.h"
#include "Repo.h"
#include "TestLauf.h"
#include "Testbestand.h"
#include "TestUmgebung.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace {

// The error the future holds, or an empty text when it holds a result.
template <typename T>
QString fehlerVon(QFuture<T> f)
{
    try {
        f.waitForFinished();
        f.result();
    } catch (const Fehler &e) {
        return e.text();
    }
    return {};
}

} // namespace

class TestHintergrund : public QObject
{
    Q_OBJECT

private slots:
    void liestAufEigenerVerbindung()
    {
        TestUmgebung u;
        u.oeffneRepo();
        Testbestand::kunde(u"Anna Berg"_s);
        QThread *gelesenIn = nullptr;
        QFuture<QList<Kunde>> f = Repo::i().imHintergrund<QList<Kunde>>([&gelesenIn] {
            gelesenIn = QThread::currentThread();
            return Repo::i().kunden();
        });
        QCOMPARE(fehlerVon(f), QString());
        QCOMPARE(f.result().size(), 1);
        QCOMPARE(f.result().first().name, u"Anna Berg"_s);
        QVERIFY(gelesenIn && gelesenIn != QThread::currentThread());
        // The store's own connection still serves this thread.
        QCOMPARE(Repo::i().kunden().size(), 1);
    }

    void schreibenScheitert()
    {
        TestUmgebung u;
        u.oeffneRepo();
        QFuture<qint64> f = Repo::i().imHintergrund<qint64>([] { return Testbestand::kunde(u"Nie"_s); });
        QVERIFY(!fehlerVon(f).isEmpty());
        QVERIFY(Repo::i().kunden().isEmpty());
    }

    void ohneDatenbankScheitert()
    {
        TestUmgebung u;
        u.oeffneRepo();
        Repo::i().schliesse();
        QFuture<int> f = Repo::i().imHintergrund<int>([] { return int(Repo::i().kunden().size()); });
        QCOMPARE(fehlerVon(f), u"Die Datenbank ist nicht geöffnet."_s);
    }

    // Switching the database closes it: a read still running in a worker has ended, its connection with
    // it, when the switch goes on; the reads after it see the new database.
    void schliessenWartetAufLaufendeLeser()
    {
        TestUmgebung u;
        u.oeffneRepo();
        Testbestand::kunde(u"Echt"_s);
        QSemaphore offen;
        QSemaphore weiter;
        QFuture<int> f = Repo::i().imHintergrund<int>([&] {
            // The worker's connection is open from here on.
            offen.release();
            weiter.acquire();
            return int(Repo::i().kunden().size());
        });
        offen.acquire();
        std::thread spaeter([&weiter] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            weiter.release();
        });
        Repo::i().setzeDemoModus(true);
        const bool fertig = f.isFinished();
        spaeter.join();
        QVERIFY(fertig);
        QCOMPARE(fehlerVon(f), QString());
        QCOMPARE(f.result(), 1);

        QFuture<QStringList> danach = Repo::i().imHintergrund<QStringList>([] {
            QStringList namen;
            for (const Kunde &k : Repo::i().kunden())
                namen << k.name;
            return namen;
        });
        QCOMPARE(fehlerVon(danach), QString());
        QVERIFY(!danach.result().contains(u"Echt"_s));
        QVERIFY(!danach.result().isEmpty());
    }
};

KORVI_TEST_OHNE_GUI(TestHintergrund)
#include "tst_hintergrund.moc"
