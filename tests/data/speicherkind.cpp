// A program on the store, for the tests that kill one: it opens the store in the given documents and
// temporary folders and does one thing, saying on its standard output what it reached. Where it is told to
// stop, it says so and waits on its standard input until the test kills it.
//
//   speicherkind <documents> <temp> fuellen <customers> <image name> <image text>
//   speicherkind <documents> <temp> sichern                       prints the archive's path
//   speicherkind <documents> <temp> einspielen <archive> <step>   waits after that step of the swap (0: none)
//   speicherkind <documents> <temp> einspielenBytes <archive> <step>
//   speicherkind <documents> <temp> sichernAnhalten               waits while libzip writes the archive
//   speicherkind <documents> <temp> autoSichern                   the start's automatic backup
//   speicherkind <documents> <temp> halten                        waits with the store open

#include "BackupFortschritt.h"
#include "Plattform.h"
#include "Repo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

void sage(const QByteArray &zeile)
{
    std::fputs(zeile.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Until the test kills this process, or closes the input.
void warte(const QByteArray &zeile)
{
    sage(zeile);
    char c;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
}

void haltBeiSchritt(int schritt)
{
    Repo::setzeTauschHaken([schritt](int s) {
        if (s == schritt)
            warte("schritt " + QByteArray::number(s));
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() < 4) {
        std::fprintf(stderr, "usage: speicherkind <documents> <temp> <action> ...\n");
        return 2;
    }
    Plattform::setzeDokumentePfad(a[1]);
    Plattform::setzeTempPfad(a[2]);
    const QString aktion = a[3];
    try {
        Repo::i().init();
        if (aktion == u"fuellen"_s && a.size() == 7) {
            for (int i = 1; i <= a[4].toInt(); ++i)
                Repo::i().speichereKunde(Kunde{.name = u"Kunde %1"_s.arg(i, 2, 10, QChar(u'0'))});
            QFile bild(Repo::i().bilderPfad() + QDir::separator() + a[5]);
            if (!bild.open(QIODevice::WriteOnly) || bild.write(a[6].toUtf8()) < 0 || !bild.flush())
                return 1;
            Repo::i().setzeEinstellung(u"firma_logo"_s, a[5]);
        } else if (aktion == u"sichern"_s) {
            sage(Repo::i().erstelleBackup().toUtf8());
        } else if (aktion == u"einspielen"_s && a.size() == 6) {
            haltBeiSchritt(a[5].toInt());
            Repo::i().importiereBackupDatei(a[4]);
        } else if (aktion == u"einspielenBytes"_s && a.size() == 6) {
            QFile archiv(a[4]);
            if (!archiv.open(QIODevice::ReadOnly))
                return 1;
            haltBeiSchritt(a[5].toInt());
            Repo::i().importiereBackup(archiv.readAll());
        } else if (aktion == u"sichernAnhalten"_s) {
            const QDir temp(a[2]);
            BackupFortschritt::setzeHoerer([&temp](double) {
                if (!temp.entryList({u"korvi_backup_*.zip.*"_s}, QDir::Files).isEmpty())
                    warte("schreibt");
            });
            Repo::i().erstelleBackup();
        } else if (aktion == u"autoSichern"_s) {
            Repo::i().autoBackup();
        } else if (aktion == u"halten"_s) {
            warte("offen");
        } else {
            std::fprintf(stderr, "unknown action\n");
            return 2;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        sage("fehler");
        return 1;
    }
    sage("fertig");
    return 0;
}
