// The receiving installation of the transfer test, in a process of its own: it opens the store in the given
// documents folder, switches receiving on at free ports, writes "<http port> <PIN>" to its standard output, and
// serves until its standard input closes.

#include "Plattform.h"
#include "Repo.h"
#include "SyncEmpfaenger.h"
#include "SyncProtokoll.h"

#include <QCoreApplication>
#include <cstdio>
#include <thread>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: sync_gegenstelle <documents> <temp>\n");
        return 2;
    }
    Plattform::setzeDokumentePfad(QString::fromLocal8Bit(argv[1]));
    Plattform::setzeTempPfad(QString::fromLocal8Bit(argv[2]));
    SyncProtokoll::setzeNetz({.http = 0, .suche = 0});
    try {
        // The tests give a receiver data of its own as images alone, without the database that would name them.
        Repo::i().init(Repo::OhneDatenbank::NeuAnlegen);
        SyncEmpfaenger empfaenger;
        empfaenger.starte();
        std::printf("%u %s\n", unsigned(empfaenger.httpPort()), qPrintable(empfaenger.pin()));
        std::fflush(stdout);
        QObject::connect(&empfaenger, &SyncEmpfaenger::geaendert, &empfaenger, [&empfaenger] {
            if (empfaenger.status()) {
                std::printf("%s\n", empfaenger.status()->toUtf8().constData());
                std::fflush(stdout);
            }
        });
        // A thread waits for the end of the input: Windows has no notifier for a pipe.
        std::thread eingabe([&app] {
            while (std::fgetc(stdin) != EOF) {
            }
            QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
        });
        const int ende = app.exec();
        eingabe.join();
        return ende;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
