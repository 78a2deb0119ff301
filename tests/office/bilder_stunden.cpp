// Pictures of the staff screens and the hours dialog at phone and desktop width, to look at; not a test.
// bilder_stunden [folder]

#include "Bilder.h"
#include "MitarbeiterDetailScreen.h"
#include "MitarbeiterFormScreen.h"
#include "MitarbeiterScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "Seite.h"
#include "Stunden.h"
#include "TestUmgebung.h"
#include "TextFeld.h"
#include "Thema.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPainter>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

using Bilder::warte;

// Grabs `f` and paints a grab of `ueber` onto it at `ueber`'s offset from `f`, worked out from
// both widgets' global positions; a dialog is a window of its own and does not appear in a plain
// grab of the page below it.
QImage mitUeberlagerung(QWidget *f, QWidget *ueber)
{
    QImage bild = f->grab().toImage();
    QPainter p(&bild);
    p.drawPixmap(ueber->mapToGlobal(QPoint(0, 0)) - f->mapToGlobal(QPoint(0, 0)), ueber->grab());
    return bild;
}

} // namespace

// Opens a store, fills it with sites, staff and hours, then saves pictures of the staff list,
// detail and form pages and of the hours dialog in three states, at each of two widths, and last
// one picture of an inactive person's page.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString ziel = Bilder::ziel(argc, argv);
    // The store is opened before `Repo::i()` is first used below and before any screen is built
    // from its ids.
    TestUmgebung umgebung;
    umgebung.oeffneRepo();
    Thema::_ladeThema();
    richteOberflaecheEin();
    Repo &r = Repo::i();
    const qint64 baustelle = r.speichereBaustelle(Baustelle{.name = u"Fassade Hauptstraße"_s});
    const qint64 zweite = r.speichereBaustelle(Baustelle{.name = u"Dachboden Lindenweg"_s});
    const qint64 jan = r.speichereMitarbeiter(
        Mitarbeiter{.name = u"Jan Falk"_s, .telefon = u"0170 1234567"_s, .stundenlohn = 18, .verrechnungssatz = 45,
                    .notizen = u"Gerüstbau, Führerschein C1"_s});
    r.speichereMitarbeiter(Mitarbeiter{.name = u"Berta Klein"_s, .stundenlohn = 21.5});
    // Marked `aktiv = false` so the last picture shows an inactive person's detail page.
    const qint64 oemer = r.speichereMitarbeiter(Mitarbeiter{.name = u"Ömer Yilmaz"_s, .stundenlohn = 17, .aktiv = false});
    // Three entries for the same person: one given by start, end and pause, one by a plain hour
    // count, and one with start and end but no pause.
    r.erfasseStunden({.mitarbeiterId = jan, .baustelleId = baustelle, .datum = u"2026-03-09"_s, .startMin = 420,
                      .endeMin = 975, .pauseMin = 45, .notiz = u"Gerüst gestellt"_s});
    r.erfasseStunden({.mitarbeiterId = jan, .baustelleId = zweite, .datum = u"2026-03-06"_s, .stunden = 4});
    r.erfasseStunden({.mitarbeiterId = jan, .baustelleId = baustelle, .datum = u"2026-02-27"_s, .startMin = 480,
                      .endeMin = 960, .pauseMin = 0});

    // `art` ends every file name, so each picture exists once as `..._telefon.png` at 412 px and
    // once as `..._desktop.png` at 1280 px.
    for (const auto &[art, groesse] : {std::pair{u"telefon"_s, QSize(412, 860)}, std::pair{u"desktop"_s, QSize(1280, 860)}}) {
        // The three pages are built anew for each width, and each gets a fresh `Navigation`; the
        // file name is `name` plus `art`, e.g. `mitarbeiter_liste_telefon.png`.
        for (const auto &[name, seite] : {std::pair<QString, QWidget *>{u"mitarbeiter_liste_"_s, new MitarbeiterScreen},
                                          {u"mitarbeiter_detail_"_s, new MitarbeiterDetailScreen(jan)},
                                          {u"mitarbeiter_form_"_s, new MitarbeiterFormScreen(r.mitarbeiter(jan))}}) {
            Navigation nav;
            nav.resize(groesse);
            // A page is pushed below the screen so the screen is not the first page of the stack.
            nav.push(new Seite(u"Mehr"_s));
            nav.push(seite);
            nav.show();
            // Lets layout and painting finish before the grab.
            warte();
            nav.grab().save(ziel + u"/"_s + name + art + u".png"_s);
        }
        Navigation nav;
        nav.resize(groesse);
        auto *unten = new Seite(u"Baustelle"_s);
        nav.push(unten);
        nav.show();
        warte();
        // The dialog opens over the `Baustelle` page for the first site, with the staff from
        // `mitarbeiterListe(true)` to choose from.
        QDialog *d = zeitErfassenDialog(unten, baustelle, r.mitarbeiterListe(true));
        warte();
        mitUeberlagerung(&nav, d).save(ziel + u"/stunden_dialog_"_s + art + u".png"_s);
        // Clicks the second button inside the `StundenModus` child; this depends on the order
        // `findChildren` returns the buttons in.
        d->findChild<QWidget *>(u"StundenModus"_s)->findChildren<QAbstractButton *>().at(1)->click();
        warte();
        mitUeberlagerung(&nav, d).save(ziel + u"/stunden_dialog_dauer_"_s + art + u".png"_s);
        auto *stunden = d->findChild<TextFeld *>(u"StundenDauer"_s);
        // 24,25 hours, written with a decimal comma, is more than a day; the picture after the
        // save click is stored as `zu_lang`.
        stunden->setText(u"24,25"_s);
        d->findChild<QAbstractButton *>(u"StundenSpeichern"_s)->click();
        warte();
        mitUeberlagerung(&nav, d).save(ziel + u"/stunden_dialog_zu_lang_"_s + art + u".png"_s);
        // Closes the dialog before the loop builds the next width's window.
        d->reject();
        warte();
    }
    Navigation nav;
    nav.resize(412, 860);
    nav.push(new Seite(u"Mehr"_s));
    nav.push(new MitarbeiterDetailScreen(oemer));
    nav.show();
    warte();
    nav.grab().save(ziel + u"/mitarbeiter_inaktiv_telefon.png"_s);
    return 0;
}
