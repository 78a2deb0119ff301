#include "Start.h"

#include "Fehler.h"
#include "HauptScreen.h"
#include "Navigation.h"
#include "Repo.h"

#include <QApplication>
#include <QMessageBox>
#include <QSqlDatabase>

using namespace Qt::Literals::StringLiterals;

namespace {

// The steps before the first window, in order; each one's failure ends the start.
void bereiteVor()
{
    if (!QSqlDatabase::isDriverAvailable(u"QSQLITE"_s))
        throw Fehler(u"Der SQLite-Treiber von Qt ist nicht installiert."_s);
    Repo::i().init();
    // TODO(theme, backup): Repo::i().autoBackup() and _ladeThema() once they exist.
}

} // namespace

int starteAnwendung(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Korvi"_s);
    QApplication::setApplicationDisplayName(u"Varlonde"_s);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    try {
        bereiteVor();
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, u"Start fehlgeschlagen"_s,
                              u"Varlonde konnte nicht gestartet werden.\n\n"_s + QString::fromUtf8(e.what()));
        return 1;
    }

    Navigation fenster;
    fenster.push(new HauptScreen);
    fenster.setWindowTitle(u"Varlonde"_s);
    fenster.setMinimumSize(360, 480);
    fenster.resize(1100, 760);
    fenster.show();
    return app.exec();
}
