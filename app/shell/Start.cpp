#include "Start.h"

#include "EinstellungenAnschluesse.h"
#include "ErstesBild.h"
#include "FeedbackDialog.h"
#include "Fehler.h"
#include "HauptScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "StartSicherung.h"
#include "SyncScreen.h"
#include "Thema.h"
#include "UpdateSuche.h"

#include <QApplication>
#include <QMessageBox>
#include <QSqlDatabase>

using namespace Qt::Literals::StringLiterals;

namespace {

// The steps before the first window, in this order; a failing step ends the start.
void bereiteVor()
{
    if (!QSqlDatabase::isDriverAvailable(u"QSQLITE"_s))
        throw Fehler(u"Der SQLite-Treiber von Qt ist nicht installiert (Paket libqt6sql6-sqlite)."_s);
    Repo::i().init();
    sichereBeimStart();
    Thema::_ladeThema();
    richteOberflaecheEin();
    verbindeAnschluesse();
}

} // namespace

void verbindeAnschluesse()
{
    EinstellungenAnschluesse &a = einstellungenAnschluesse();
    a.sucheUpdate = &sucheUpdate;
    a.feedbackDialog = &feedbackDialog;
    a.syncScreen = [] { return new SyncScreen; };
}

int starteAnwendung(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Korvi"_s);
    QApplication::setApplicationDisplayName(u"Varlonde"_s);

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
    ErstesBild::abwarten(&fenster);
    fenster.show();
    return app.exec();
}
