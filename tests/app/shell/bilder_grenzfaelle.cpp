// Pictures of the screens at their edges, at 412 and 1280 pixels, light and dark, for looking at: a firm
// name and owner line of 500 characters, a part of one long word with ten-digit stock, the figures card
// beyond 32 bits, the feedback and photo note dialogs, the year choice of the date picker, the message
// after booking over the site page, the sketch colours and context menu, a price error under a half-width
// field, a long error message, an appointment opened for editing, the image file dialog and the save
// dialog a backup falls back to when its folder cannot be opened (those two and the menu are windows of
// their own, taken from the screen):
//   xvfb-run -a -s "-screen 0 1400x1000x24" build/tests/app/shell/shell_bilder_grenzfaelle <folder>
// Not a test; it asserts nothing.

#include "BaustelleDetailScreen.h"
#include "Bilder.h"
#include "Bildstart.h"
#include "Bildwahl.h"
#include "EinstellungenScreen.h"
#include "EinstellungsZeile.h"
#include "Datumwahl.h"
#include "Dialoge.h"
#include "FeedbackDialog.h"
#include "fotos/NotizDialog.h"
#include "HauptRahmen.h"
#include "HauptScreen.h"
#include "HinweisFeld.h"
#include "Kalender.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "SkizzeDoc.h"
#include "SkizzeEditorModell.h"
#include "SkizzeEditorScreen.h"
#include "SkizzenZeichenflaeche.h"
#include "Snackbar.h"
#include "TeilDetailScreen.h"
#include "TeilFormScreen.h"
#include "TeileBuchenScreen.h"
#include "Teilen.h"
#include "TerminDialog.h"
#include "TestUmgebung.h"
#include "Thema.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QString wort(int laenge, char16_t erster)
{
    QString t;
    for (int i = 0; i < laenge; ++i)
        t += QChar(char16_t(erster + i % 26));
    return t;
}

QDialog *offen(QWidget *fenster)
{
    QDialog *oben = nullptr;
    for (QDialog *d : fenster->findChildren<QDialog *>())
        if (d->isVisible())
            oben = d;
    return oben;
}

// The desktop's sharing that cannot open the folder of the file.
class OhneOrdner : public Teilen
{
public:
    void teile(const QStringList &dateien, const QString &) override
    {
        throw OrdnerNichtOffen(u"Der Ordner "_s + dateien.value(0) + u" konnte nicht geöffnet werden."_s);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString ziel = Bilder::ziel(argc, argv);
    TestUmgebung umgebung;
    umgebung.oeffneRepo();
    Bildstart::nachErstemStart(umgebung);

    Repo &r = Repo::i();
    Firma f = r.firma();
    f.firma_name = wort(500, u'A');
    f.firma_inhaber = wort(500, u'a');
    r.speichereFirma(f);
    const qint64 baustelle = r.speichereBaustelle(Baustelle{.name = u"Neubau Lindenweg 4"_s});
    r.speichereSkizze(Skizze{.baustelle_id = baustelle, .name = u"EG"_s,
                             .daten = _SkizzeDoc({_Element(skizzeStandardFarbe, {{0, 0}, {4, 0}, {4, 3}}, u"wand"_s)})
                                          .kodieren()});
    Termin termin{.titel = u"Gerüst abbauen"_s, .datum = u"2026-03-12"_s, .zeit = u"08:00"_s};
    termin.id = r.speichereTermin(termin);
    Teilen::setze(std::make_unique<OhneOrdner>());
    const QList<TeilMitBestand> teile = r.teileMitBestand();
    const qint64 lang = *teile[0].teil.id;
    r.speichereTeil([&] {
        Teil t = teile[0].teil;
        t.name = wort(160, u'A');
        t.bestand = 2147483647;
        return t;
    }());
    r.speichereTeil([&] {
        Teil t = teile[1].teil;
        t.bestand = 2147483647;
        return t;
    }());
    r.speichereTeil([&] {
        Teil t = teile[2].teil;
        t.bestand = 176;
        return t;
    }());

    Navigation fenster;
    fenster.setMinimumSize(360, 480);
    auto *haupt = new HauptScreen;
    fenster.push(haupt);
    fenster.resize(1280, 860);
    fenster.show();
    // Without a window manager nobody makes the window active, and a focus would not show.
    fenster.activateWindow();
    (void)QTest::qWaitForWindowActive(&fenster);
    QTest::qWait(300);

    QString nachsatz;
    auto bild = [&](const QString &name) {
        QTest::qWait(400);
        fenster.grab().save(ziel + u'/' + name + nachsatz + u".png"_s);
    };
    // Windows of their own over the window: the screen there, wide enough for the window and them.
    auto vomSchirm = [&](const QString &name, QWidget *oben) {
        QTest::qWait(400);
        QRect r(fenster.mapToGlobal(QPoint()), fenster.size());
        if (oben)
            r = r.united(oben->frameGeometry());
        QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height())
            .save(ziel + u'/' + name + nachsatz + u".png"_s);
    };
    auto fensterFuer = []() -> QWidget * {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && (qobject_cast<QFileDialog *>(w) || qobject_cast<QMenu *>(w)))
                return w;
        return nullptr;
    };
    auto zu = [&] {
        while (QDialog *d = offen(&fenster)) {
            d->reject();
            QTest::qWait(50);
        }
    };

    for (const ThemaModus modus : {ThemaModus::Hell, ThemaModus::Dunkel}) {
        themaNotifier().setzeWert({0xFFE8630A, modus});
        for (const int breite : {412, 1280}) {
            fenster.resize(breite, 860);
            nachsatz = u"_%1_%2"_s.arg(breite).arg(modus == ThemaModus::Hell ? u"hell"_s : u"dunkel"_s);
            haupt->rahmen()->setzeTab(4);
            bild(u"mehr"_s);
            haupt->rahmen()->setzeTab(0);
            bild(u"lager"_s);

            auto *teil = new TeilDetailScreen(lang);
            fenster.push(teil);
            bild(u"teil"_s);
            fenster.schliesse(teil);

            auto *form = new TeilFormScreen(r.teilMitBestand(*teile[3].teil.id)->teil);
            fenster.push(form);
            QTest::qWait(200);
            form->preisEk()->setText(u"-4"_s);
            form->speichernKnopf()->click();
            bild(u"teilform_fehler"_s);
            fenster.schliesse(form);

            feedbackDialog(haupt);
            bild(u"feedback"_s);
            zu();

            _notizDialog(haupt, {}, {});
            bild(u"fotonotiz"_s);
            zu();

            waehleDatum(haupt, QDate(2026, 3, 10), QDate(2020, 1, 1), QDate(2100, 1, 1), [](const QDate &) {});
            bild(u"datum"_s);
            if (auto *k = offen(&fenster)->findChild<Kalender *>()) {
                k->monatsKnopf()->click();
                bild(u"datum_jahre"_s);
            }
            zu();

            auto *seite = new BaustelleDetailScreen(baustelle);
            fenster.push(seite);
            QTest::qWait(300);
            auto *buchen = new TeileBuchenScreen(baustelle, u"Neubau Lindenweg 4"_s);
            fenster.push(buchen);
            QTest::qWait(100);
            zeigeSnack(buchen, u"3 Teile auf „Neubau Lindenweg 4“ gebucht."_s);
            fenster.schliesse(buchen);
            bild(u"baustelle_snack"_s);
            zeigeSnack(seite, u"Fehler: Der Ordner "_s + umgebung.temp() + u"/"_s + wort(200, u'a')
                                  + u" konnte nicht geöffnet werden."_s);
            bild(u"snack_lang"_s);
            fenster.schliesse(seite);
            if (auto *s = Snackbar::aktuelle(&fenster))
                s->schliessen();
            QTest::qWait(300);

            auto *skizze = new SkizzeEditorScreen(baustelle, r.skizzen(baustelle).first());
            fenster.push(skizze);
            // Orange chosen, so the black swatch is shown unselected.
            for (QAbstractButton *k : skizze->findChildren<QAbstractButton *>())
                if (k->accessibleName() == u"Farbe Orange"_s)
                    k->click();
            bild(u"skizze"_s);
            const QPoint segment = skizze->modell()->_weltZuSchirm({2, 0}).toPoint();
            QTest::mouseClick(skizze->zeichenflaeche(), Qt::RightButton, {}, segment);
            vomSchirm(u"skizze_menue"_s, fensterFuer());
            if (QWidget *menue = fensterFuer())
                menue->close();
            fenster.schliesse(skizze);

            terminDialog(haupt, termin);
            QTest::qWait(300);
            bild(u"termin_bearbeiten"_s);
            zu();

            // The file dialog is modal and waits: it is taken and closed from a timer.
            const auto nimmDateiFenster = [&](const QString &name) {
                QTimer::singleShot(600, [&, name] {
                    QWidget *d = fensterFuer();
                    vomSchirm(name, d);
                    if (auto *datei = qobject_cast<QFileDialog *>(d))
                        datei->reject();
                });
            };
            waehleBild(haupt, u"teil"_s, true, {});
            QTest::qWait(300);
            nimmDateiFenster(u"bilddatei"_s);
            if (QDialog *sheet = offen(&fenster))
                for (QAbstractButton *k : sheet->findChildren<QAbstractButton *>())
                    if (k->accessibleName() == u"Aus Galerie wählen"_s)
                        k->click();
            QTest::qWait(1500);
            zu();

            haupt->rahmen()->setzeTab(4);
            QTest::qWait(200);
            nimmDateiFenster(u"backup_speichern"_s);
            if (auto *mehr = haupt->findChild<EinstellungenScreen *>())
                mehr->eintrag(u"Backup erstellen & teilen"_s)->click();
            QTest::qWait(1500);
            haupt->rahmen()->setzeTab(0);
        }
    }
    return 0;
}
