#include "Start.h"

#include "EinstellungenAnschluesse.h"
#include "ErstesBild.h"
#include "FeedbackDialog.h"
#include "Fehler.h"
#include "HauptScreen.h"
#include "KeineDatenbank.h"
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
#include <QPushButton>
#include <QSqlDatabase>

using namespace Qt::Literals::StringLiterals;

namespace {

// The application's look and language, which need no stored data; a failure leaves the toolkit's own look,
// as a message matters more.
void sorgeFuerOberflaeche(bool &oberflaeche)
{
    if (oberflaeche)
        return;
    try {
        richteOberflaecheEin();
        oberflaeche = true;
    } catch (...) {
    }
}

// Plain text that can be selected: it may name the path of a backup to restore.
void zeigeStartMeldung(bool &oberflaeche, QMessageBox::Icon symbol, const QString &titel, const QString &text)
{
    sorgeFuerOberflaeche(oberflaeche);
    QMessageBox box(symbol, titel, text, QMessageBox::Ok);
    box.setObjectName(u"Startmeldung"_s);
    box.setAccessibleName(titel);
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The style's picture for the standard button says nothing here.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
}

// The database is gone where there were data: the newest backup played back in, a new database, or the end
// of the start (false).
bool oeffneOhneDatenbank(const KeineDatenbank &fehlt, bool &oberflaeche)
{
    sorgeFuerOberflaeche(oberflaeche);
    QMessageBox box(QMessageBox::Warning, u"Keine Datenbank"_s,
                    fehlt.text() + u"\n\nWie soll Varlonde starten?"_s, QMessageBox::NoButton);
    box.setObjectName(u"Startfrage"_s);
    box.setAccessibleName(u"Keine Datenbank"_s);
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPushButton *sicherung = fehlt.sicherung().isEmpty()
                                 ? nullptr
                                 : box.addButton(u"Neueste Sicherung einspielen"_s, QMessageBox::AcceptRole);
    QPushButton *leer = box.addButton(u"Mit leerer Datenbank beginnen"_s, QMessageBox::DestructiveRole);
    QPushButton *ende = box.addButton(u"Beenden"_s, QMessageBox::RejectRole);
    box.setEscapeButton(ende);
    box.setDefaultButton(sicherung ? sicherung : ende);
    box.exec();
    if (sicherung && box.clickedButton() == sicherung) {
        Repo::i().initAusSicherung(fehlt.sicherung());
        if (const QString hinweis = Repo::i().nummernHinweis(); !hinweis.isEmpty())
            zeigeStartMeldung(oberflaeche, QMessageBox::Information, u"Varlonde"_s,
                              u"Backup wurde wiederhergestellt. "_s + hinweis);
        return true;
    }
    if (box.clickedButton() == leer) {
        Repo::i().init(Repo::OhneDatenbank::NeuAnlegen);
        return true;
    }
    return false;
}

// The steps before the first window, in this order; a failing step ends the start, as does the user's choice
// (false).
bool bereiteVor(bool &oberflaeche)
{
    if (!QSqlDatabase::isDriverAvailable(u"QSQLITE"_s))
        throw Fehler(u"Der SQLite-Treiber von Qt ist nicht installiert (Paket libqt6sql6-sqlite)."_s);
    try {
        Repo::i().init();
    } catch (const KeineDatenbank &fehlt) {
        if (!oeffneOhneDatenbank(fehlt, oberflaeche))
            return false;
    }
    sichereBeimStart();
    Thema::_ladeThema();
    if (!oberflaeche)
        richteOberflaecheEin();
    // Registering a font drops every font engine loaded so far: done later, by the first document, the whole
    // window would wait while its fonts load again.
    ladeSchriften();
    oberflaeche = true;
    verbindeAnschluesse();
    return true;
}

} // namespace

bool bereiteStartVor()
{
    bool oberflaeche = false;
    try {
        return bereiteVor(oberflaeche);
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
