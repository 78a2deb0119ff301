// Pictures of the messages a start ends with (a damaged database, a second start beside a running one), for
// looking at:
//   xvfb-run -a -s "-screen 0 1400x1000x24" build/tests/app/shell/shell_bilder_start <folder>
// Not a test; it asserts nothing.

#include "Bilder.h"
#include "Repo.h"
#include "Start.h"
#include "TestUmgebung.h"

#include <QApplication>
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Starts; the message box the start shows is saved as a picture and closed.
void startBild(const QString &datei)
{
    QTimer blick;
    QObject::connect(&blick, &QTimer::timeout, &blick, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            box->grab().save(datei);
            box->accept();
        }
    });
    blick.start(300);
    bereiteStartVor();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString ziel = Bilder::ziel(argc, argv);
    {
        TestUmgebung u;
        u.oeffneRepo();
        Repo::i().autoBackup();
        Repo::i().schliesse();
        const QString db = u.dokumente() + u"/korvi.db"_s;
        QByteArray bytes = TestUmgebung::leseDatei(db);
        for (qsizetype i = 100; i < 4096; ++i)
            bytes[i] = char(i * 7);
        TestUmgebung::schreibeDatei(db, bytes);
        startBild(ziel + u"/start_beschaedigt.png"_s);
    }
    {
        // No database beside an automatic backup: the question, answered by ending the start.
        TestUmgebung u;
        u.oeffneRepo();
        Repo::i().speichereKunde(Kunde{.name = u"Kundin"_s});
        Repo::i().autoBackup();
        Repo::i().schliesse();
        QFile::remove(u.dokumente() + u"/korvi.db"_s);
        QTimer blick;
        QObject::connect(&blick, &QTimer::timeout, &blick, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                box->grab().save(ziel + u"/start_keine_datenbank.png"_s);
                box->escapeButton()->click();
            }
        });
        blick.start(300);
        bereiteStartVor();
    }
    {
        TestUmgebung u;
        QProcess erster;
        erster.start(QStringLiteral(SPEICHERKIND), {u.dokumente(), u.temp(), u"halten"_s});
        erster.waitForReadyRead(60000);
        startBild(ziel + u"/start_laeuft_bereits.png"_s);
        erster.kill();
        erster.waitForFinished();
    }
    return 0;
}
