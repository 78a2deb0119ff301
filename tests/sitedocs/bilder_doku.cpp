// Pictures of the acceptance form and block, the photo block and the viewer, light and dark, for looking at:
//   xvfb-run -a -s "-screen 0 1400x1000x24" build/tests/sitedocs/sitedocs_bilder_doku <folder>
// Not a test; it asserts nothing.

#include "Bilder.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "SegmentKnoepfe.h"
#include "TestUmgebung.h"
#include "Thema.h"
#include "abnahme/AbnahmeFormularScreen.h"
#include "abnahme/AbnahmeSektion.h"
#include "abnahme/SignaturController.h"
#include "fotos/FotoAnsichtScreen.h"
#include "fotos/FotoSektion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

using Bilder::warte;

// A new Navigation of the given size is built on each call, so pages never pile up between
// pictures. The page is pushed, the window is shown and given time through warte, and the whole
// window is saved as a picture.
void bild(QWidget *seite, const QSize &groesse, const QString &datei)
{
    Navigation nav;
    nav.resize(groesse);
    nav.push(seite);
    nav.show();
    warte();
    nav.grab().save(datei);
}

void foto(const QString &datei, QColor farbe, int breite, int hoehe)
{
    // Gives a photo file for the repository's picture folder: one colour, a 12-pixel white
    // diagonal from the bottom-left to the top-right corner, saved as JPEG at quality 85.
    QImage img(breite, hoehe, QImage::Format_RGB32);
    img.fill(farbe);
    QPainter p(&img);
    p.setPen(QPen(Qt::white, 12));
    p.drawLine(0, hoehe, breite, 0);
    p.end();
    img.save(Repo::i().bilderPfad() + u'/' + datei, "JPEG", 85);
}

void unterschreibe(SignaturController *c)
{
    // Three strokes are fed to the signature controller. The first starts at (60, 110) and
    // continues over 59 points, each 5 units further right, whose height follows a sine damped by
    // exp(-i / 60). The second is a short diagonal from (380, 70) to (420, 130). The third only
    // begins at (450, 100).
    c->strichBeginnen({60, 110});
    for (int i = 1; i < 60; ++i)
        c->strichFortsetzen({60.0 + i * 5, 110 - 40 * std::sin(i / 4.0) * std::exp(-i / 60.0)});
    c->strichBeginnen({380, 70});
    c->strichFortsetzen({420, 130});
    c->strichBeginnen({450, 100});
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString ziel = Bilder::ziel(argc, argv);
    TestUmgebung umgebung;
    umgebung.oeffneRepo();
    Thema::_ladeThema();
    richteOberflaecheEin();
    Repo &r = Repo::i();
    const qint64 kunde = r.speichereKunde(Kunde{.name = u"Familie Brandt"_s});
    Baustelle b{.name = u"Altbau Lindenweg"_s, .adresse = u"Lindenweg 4, 79098 Freiburg"_s, .kunde_id = kunde};
    // The saved id is written back into b, because the acceptances, photos, blocks and screens
    // below all refer to *b.id.
    b.id = r.speichereBaustelle(b);
    // Two acceptances: one with defects, a follow-up deadline and a signer, and one with only a
    // date and a signer.
    r.speichereAbnahme(Abnahme{.baustelle_id = *b.id, .datum = u"2026-03-05"_s, .maengel = u"Sockel fleckig"_s,
                               .nachbesserung_bis = u"2026-03-20"_s, .unterzeichner = u"Jan Brandt"_s});
    r.speichereAbnahme(Abnahme{.baustelle_id = *b.id, .datum = u"2026-02-01"_s, .unterzeichner = u"Jan Brandt"_s});
    const QList<QColor> farben{QColor(0x5D, 0x7A, 0x8C), QColor(0xA6, 0x6B, 0x3C), QColor(0x6B, 0x8E, 0x23),
                               QColor(0x70, 0x50, 0x90), QColor(0x30, 0x60, 0x60)};
    const QStringList notizen{u"Vorher EG"_s, QString(), u"Rohrleitung vor Verputz, Küche Nordwand"_s, QString(),
                              u"Fertig"_s};
    // Five photos, baustelle_0.jpg to baustelle_4.jpg, each in its own colour; two of them have
    // empty notes. Photo i = 2 is upright at 900 × 1600, the others are 1600 × 1200. Their
    // timestamps differ in the day digit i + 1.
    for (int i = 0; i < 5; ++i) {
        const QString datei = u"baustelle_%1.jpg"_s.arg(i);
        foto(datei, farben[i], i == 2 ? 900 : 1600, i == 2 ? 1600 : 1200);
        r.speichereBaustellenFoto(BaustellenFoto{.baustelle_id = *b.id, .datei = datei, .notiz = notizen[i],
                                                 .datum = u"2026-03-0%1T10:00:00.000"_s.arg(i + 1)});
    }
    // A photo whose file is gone: the broken image with its note strip.
    r.speichereBaustellenFoto(BaustellenFoto{.baustelle_id = *b.id, .datei = u"fehlt.jpg"_s,
                                             .notiz = u"Kabelschacht vor dem Verputzen"_s,
                                             .datum = u"2026-03-09T10:00:00.000"_s});

    // The theme is set through themaNotifier with the same accent colour and the pass's mode. All
    // pages are built anew in each pass, since each one is handed to a Navigation that only lives
    // for one bild call.
    for (const ThemaModus modus : {ThemaModus::Hell, ThemaModus::Dunkel}) {
        const QString name = modus == ThemaModus::Hell ? u"hell"_s : u"dunkel"_s;
        themaNotifier().setzeWert({0xFFE8630A, modus});
        warte(5);
        auto *form = new AbnahmeFormularScreen(b);
        bild(form, QSize(412, 1200), ziel + u"/formular_%1.png"_s.arg(name));
        auto *mit = new AbnahmeFormularScreen(b);
        // The second segment button is clicked, the text field named Maengel is filled and the
        // form is signed before the picture, so this picture shows a filled-in form next to the
        // empty one above.
        mit->findChild<SegmentKnoepfe *>()->segment(1)->click();
        mit->findChild<QPlainTextEdit *>(u"Maengel"_s)->setPlainText(u"Putz im Flur nachbessern, Ecke Küche"_s);
        unterschreibe(mit->signatur());
        bild(mit, QSize(900, 1300), ziel + u"/formular_maengel_%1.png"_s.arg(name));

        // A plain widget stacks the photo block above the acceptance block. The stretch below
        // keeps both at their own height in the 900-pixel window.
        auto *bloecke = new QWidget;
        auto *spalte = new QVBoxLayout(bloecke);
        spalte->addWidget(new FotoSektion(*b.id));
        spalte->addWidget(new AbnahmeSektion(b));
        spalte->addStretch();
        bild(bloecke, QSize(412, 900), ziel + u"/bloecke_%1.png"_s.arg(name));
        // The viewer is opened over the site's stored photos at index 3 on a phone width, and at
        // index 0 on a desktop width.
        bild(new FotoAnsichtScreen(r.baustellenFotos(*b.id), 3), QSize(412, 860), ziel + u"/ansicht_%1.png"_s.arg(name));
        bild(new FotoAnsichtScreen(r.baustellenFotos(*b.id), 0), QSize(1280, 860), ziel + u"/ansicht_fehlt_%1.png"_s.arg(name));
    }
    return 0;
}
