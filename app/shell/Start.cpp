#include "Start.h"

#include "EinstellungenAnschluesse.h"
#include "ErstesBild.h"
#include "FeedbackDialog.h"
#include "Fehler.h"
#include "HauptScreen.h"
#include "LaeuftBereits.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "PdfDatei.h"
#include "Repo.h"
#include "StartSicherung.h"
#include "SyncScreen.h"
#include "Thema.h"
#include "UpdateSuche.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QSqlDatabase>

using namespace Qt::Literals::StringLiterals;

namespace {

// The steps before the first window, in this order; a failing step ends the start.
void bereiteVor(bool &oberflaeche)
{
    if (!QSqlDatabase::isDriverAvailable(u"QSQLITE"_s))
        throw Fehler(u"Der SQLite-Treiber von Qt ist nicht installiert (Paket libqt6sql6-sqlite)."_s);
    Repo::i().init();
    sichereBeimStart();
    Thema::_ladeThema();
    richteOberflaecheEin();
    // Registering a font drops every font engine loaded so far: done later, by the first document, the whole
    // window would wait while its fonts load again.
    ladeSchriften();
    oberflaeche = true;
    verbindeAnschluesse();
}

// Plain text that can be selected: it may name the path of a backup to restore. In the application's look
// and language, which need no stored data.
void zeigeStartMeldung(bool oberflaeche, QMessageBox::Icon symbol, const QString &titel, const QString &text)
{
    if (!oberflaeche) {
        try {
            richteOberflaecheEin();
        } catch (...) {
            // Then in the toolkit's own look: the message matters more.
        }
    }
    QMessageBox box(symbol, titel, text, QMessageBox::Ok);
    box.setObjectName(u"Startmeldung"_s);
    box.setAccessibleName(titel);
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The style's picture for the standard button says nothing here.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
}

} // namespace

bool bereiteStartVor()
{
    bool oberflaeche = false;
    try {
        bereiteVor(oberflaeche);
        return true;
    } catch (const LaeuftBereits &e) {
        zeigeStartMeldung(oberflaeche, QMessageBox::Information, u"Varlonde"_s, e.text());
    } catch (const std::exception &e) {
        zeigeStartMeldung(oberflaeche, QMessageBox::Critical, u"Start fehlgeschlagen"_s,
                          u"Varlonde konnte nicht gestartet werden.\n\n"_s + QString::fromUtf8(e.what()));
    }
    return false;
}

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

    if (!bereiteStartVor())
        return 1;

    Navigation fenster;
    fenster.push(new HauptScreen);
    fenster.setWindowTitle(u"Varlonde"_s);
    fenster.setMinimumSize(360, 480);
    fenster.resize(1100, 760);
    ErstesBild::abwarten(&fenster);
    fenster.show();
    return app.exec();
}
