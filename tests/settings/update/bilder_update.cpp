// Pictures of the update offer (also as a search from the settings ends in it), the progress dialog, the
// update message and the feedback dialog, at phone and desktop width, in light and dark, for looking at:
//   xvfb-run -a -s "-screen 0 1400x1000x24" build/tests/settings/update/update_bilder <folder>
// Not a test; it asserts nothing.

#include "Bilder.h"
#include "FeedbackDialog.h"
#include "Oberflaeche.h"
#include "Snackbar.h"
#include "TestUmgebung.h"
#include "Thema.h"
#include "UpdateAngebot.h"
#include "UpdateFortschritt.h"
#include "UpdateSuche.h"
#include "UpdateTesthilfe.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

using Bilder::warte;

QDialog *offenerDialog(QWidget *fenster)
{
    for (QDialog *d : fenster->findChildren<QDialog *>())
        if (d->isVisible())
            return d;
    return nullptr;
}

// The window with the dialog open over it, as the user sees both; then the dialog goes.
void bild(QWidget *fenster, const QString &datei)
{
    warte();
    QImage b = fenster->grab().toImage();
    if (QDialog *d = offenerDialog(fenster)) {
        QPainter p(&b);
        p.drawPixmap(0, 0, d->grab());
        p.end();
        d->done(QDialog::Rejected);
    }
    b.save(datei);
    warte(5);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString ziel = Bilder::ziel(argc, argv);
    TestServer::vertraueTestCa();
    UpdateUmgebung suche;
    suche.manifest(R"({"version":"2.35.0","notizen":"Neu: Skizzen mit Flächen im Zwischenbericht."})"_ba);
    TestUmgebung &umgebung = suche.u;
    umgebung.oeffneRepo();
    Thema::_ladeThema();
    richteOberflaecheEin();

    for (const ThemaModus modus : {ThemaModus::Hell, ThemaModus::Dunkel}) {
        const QString name = modus == ThemaModus::Hell ? u"hell"_s : u"dunkel"_s;
        themaNotifier().setzeWert({0xFFE8630A, modus});
        for (const auto &[groesse, breite] : {std::pair{QSize(412, 860), u"telefon"_s}, std::pair{QSize(1280, 860), u"desktop"_s}}) {
            // The search's "Suche nach Updates …" is gone once the offer shows.
            suche.fenster.setAutoFillBackground(true);
            suche.fenster.resize(groesse);
            warte(5);
            sucheUpdate(&suche.fenster);
            for (int i = 0; i < 600 && !offenerDialog(&suche.fenster); ++i)
                warte(1);
            bild(&suche.fenster, ziel + u"/suche_angebot_%1_%2.png"_s.arg(breite, name));
            QWidget fenster;
            fenster.setAutoFillBackground(true);
            fenster.resize(groesse);
            fenster.show();
            warte(5);
            Update::zeigeUpdateAngebot(&fenster, u"2.35.0"_s,
                                       u"Neu: Skizzen mit Flächen im Zwischenbericht.\nSchneller: die Lagerliste mit 5.000 Teilen."_s,
                                       u"https://update.korvi.example/korvi-2.35.0.zip"_s);
            bild(&fenster, ziel + u"/angebot_%1_%2.png"_s.arg(breite, name));
            Update::zeigeUpdateAngebot(&fenster, u"3.0.0"_s, {}, {});
            bild(&fenster, ziel + u"/angebot_ohne_archiv_%1_%2.png"_s.arg(breite, name));
            auto *fortschritt = new Update::UpdateFortschritt(&fenster);
            fortschritt->setzeText(u"Herunterladen … 42 %"_s);
            fortschritt->open();
            warte();
            QImage b = fenster.grab().toImage();
            QPainter(&b).drawPixmap(0, 0, fortschritt->grab());
            b.save(ziel + u"/fortschritt_%1_%2.png"_s.arg(breite, name));
            fortschritt->schliessen();
            feedbackDialog(&fenster);
            warte();
            offenerDialog(&fenster)->findChild<QPlainTextEdit *>()->setPlainText(
                u"Beim Speichern einer Skizze mit sehr vielen Wänden dauert es lange.\nSonst super!"_s);
            bild(&fenster, ziel + u"/feedback_%1_%2.png"_s.arg(breite, name));
            Snackbar::einreihen(&fenster, u"Update verfügbar: Version 2.35.0"_s, u"Anzeigen"_s, {});
            warte(30);
            bild(&fenster, ziel + u"/meldung_%1_%2.png"_s.arg(breite, name));
        }
    }
    return 0;
}
