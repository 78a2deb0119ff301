// Pictures of the sketch editor with a drawn plan, its tools and dialogs, and of the sketch block on the
// site page, in light and dark, for looking at:
//   xvfb-run -a -s "-screen 0 1400x1000x24" build/tests/sitedocs/sitedocs_bilder_skizzen <folder>
// Not a test; it asserts nothing.

#include "BaustelleDetailScreen.h"
#include "Bilder.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "SkizzeBild.h"
#include "SkizzeEditorScreen.h"
#include "SkizzenZeichenflaeche.h"
#include "TestUmgebung.h"
#include "Thema.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

using Bilder::warte;

// Builds a wall element in the given colour, with the plain sketch colour as default. geschlossen
// marks it as a closed outline; the rooms in grundriss set it and the balcony does not.
_Element wand(QList<QPointF> punkte, bool geschlossen, qint64 farbe = skizzeStandardFarbe)
{
    _Element e(farbe, std::move(punkte), u"wand"_s);
    e.geschlossen = geschlossen;
    return e;
}

// A text element: one anchor point in the plain sketch colour, carrying the given text.
_Element notiz(QPointF anker, const QString &text)
{
    _Element e(skizzeStandardFarbe, {anker}, u"text"_s);
    e.text = text;
    return e;
}

// An L-shaped living room with a kitchen beside it, a balcony line, a door note and a pencil mark.
QString grundriss()
{
    // The living room outline: six corners forming an L, 6.2 m wide at the top and 5.1 m deep on
    // the left.
    _Element wohnen = wand({{0, 0}, {6.2, 0}, {6.2, 3.4}, {3.6, 3.4}, {3.6, 5.1}, {0, 5.1}}, true);
    // gesperrt holds a single flag, set for the first point at (0, 0).
    wohnen.gesperrt = {true};
    // The kitchen shares the edge x = 6.2 from y 0 to 3.4 with the living room and has a colour of
    // its own.
    const _Element kueche = wand({{6.2, 0}, {9.0, 0}, {9.0, 3.4}, {6.2, 3.4}}, true, 0xFF1565C0);
    // The balcony is left open and hangs below the living room's bottom edge at y = 5.1 from x 0
    // to 3.6.
    const _Element balkon = wand({{0, 5.1}, {0, 6.3}, {3.6, 6.3}, {3.6, 5.1}}, false, 0xFF2E7D32);
    // A free stroke 0.05 wide, made of 21 points 0.06 apart from x = 4.4 to 5.6, wobbling up and
    // down by up to 0.15 around y = 4.2.
    _Element strich(0xFFC62828, {}, u"frei"_s);
    strich.breite = 0.05;
    for (int i = 0; i <= 20; ++i)
        strich.punkte << QPointF(4.4 + i * 0.06, 4.2 + std::sin(i / 3.0) * 0.15);
    // All six elements are encoded into one document string, ready to be stored as a sketch's
    // data.
    return _SkizzeDoc({wohnen, kueche, balkon, notiz({0.3, 2.4}, u"Tür 90"_s), notiz({6.5, 2.6}, u"Fenster 120"_s), strich})
        .kodieren();
}

qint64 skizze(qint64 baustelle, const QString &name, const QString &daten)
{
    // Stores the sketch and returns the id the repository gives it.
    return Repo::i().speichereSkizze(Skizze{.baustelle_id = baustelle, .name = name, .daten = daten});
}

// Reads the sketch back from the repository by id, so the pictures show the data as stored rather
// than as passed in. An id not found gives a default Skizze.
Skizze gespeichert(qint64 baustelle, qint64 id)
{
    for (const Skizze &s : Repo::i().skizzen(baustelle))
        if (s.id == id)
            return s;
    return {};
}

void bild(QWidget *seite, const QSize &groesse, const QString &datei, const std::function<void(QWidget *)> &vorher = {})
{
    // The new Navigation lives only for this call.
    Navigation nav;
    nav.resize(groesse);
    // An empty page is pushed first, so the page shown is never the first one on the Navigation's
    // stack.
    nav.push(new QWidget);
    nav.push(seite);
    nav.show();
    warte();
    // vorher runs only after the page is shown and laid out, and a second wait lets its changes
    // draw before the grab.
    if (vorher) {
        vorher(seite);
        warte();
    }
    // A dialog is a window of its own over the page.
    QWidget *oben = &nav;
    // If several dialogs are visible, the last one found is grabbed. With none visible, the whole
    // window is grabbed.
    for (QDialog *d : nav.findChildren<QDialog *>())
        if (d->isVisible())
            oben = d;
    oben->grab().save(datei);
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

    const qint64 baustelle = Repo::i().speichereBaustelle(Baustelle{.name = u"Altbau Wiehre"_s, .adresse = u"Goethestraße 14, 79100 Freiburg"_s});
    // Only the first sketch's id is kept; it is read back below as the plan that the editor
    // pictures open.
    const qint64 eg = skizze(baustelle, u"Grundriss EG"_s, grundriss());
    umgebung.schiebeZeit(60);
    skizze(baustelle, u"Bad OG"_s, _SkizzeDoc({wand({{0, 0}, {2.4, 0}, {2.4, 3.1}, {0, 3.1}}, true)}).kodieren());
    umgebung.schiebeZeit(60);
    // A sketch with no name and with data whose one point has a single coordinate. The painter
    // tests list this same string as damaged data for which skizzeAlsPng gives nothing.
    skizze(baustelle, QString(), u"{\"version\":2,\"elemente\":[{\"p\":[[1]]}]}"_s);
    const Skizze plan = gespeichert(baustelle, eg);

    // The report picture is written only when skizzeAlsPng returns bytes and the file opens.
    if (const auto png = skizzeAlsPng(plan.daten)) {
        QFile f(ziel + u"/bericht_bild.png"_s);
        if (f.open(QIODevice::WriteOnly))
            f.write(*png);
    }

    for (const ThemaModus modus : {ThemaModus::Hell, ThemaModus::Dunkel}) {
        const QString name = modus == ThemaModus::Hell ? u"hell"_s : u"dunkel"_s;
        // The theme is switched with the same accent colour in both passes; the following warte(5)
        // lets the change reach the widgets.
        themaNotifier().setzeWert({0xFFE8630A, modus});
        warte(5);
        // Each picture is taken once at phone width (412) and once at desktop width (1280), and
        // the width's name goes into the file name.
        for (const auto &[groesse, breite] : {std::pair{QSize(412, 860), u"telefon"_s}, std::pair{QSize(1280, 860), u"desktop"_s}}) {
            bild(new SkizzeEditorScreen(baustelle, plan), groesse, ziel + u"/editor_%1_%2.png"_s.arg(breite, name));
            bild(new BaustelleDetailScreen(baustelle), groesse, ziel + u"/baustelle_%1_%2.png"_s.arg(breite, name),
                 [](QWidget *seite) {
                     // Scrolled down to the sketch block.
                     auto *flaeche = seite->findChild<QScrollArea *>();
                     auto *block = seite->findChild<QWidget *>(u"SkizzenSektion"_s);
                     if (flaeche && block)
                         flaeche->verticalScrollBar()->setValue(block->mapTo(flaeche->widget(), QPoint()).y() - 16);
                 });
        }
        bild(new SkizzeEditorScreen(baustelle, plan), QSize(1280, 860), ziel + u"/editor_punkt_%1.png"_s.arg(name),
             [](QWidget *seite) {
                 auto *e = static_cast<SkizzeEditorScreen *>(seite);
                 // The point tool is chosen after the editor is shown, so the picture shows the
                 // editor with that tool active.
                 e->modell()->setzeWerkzeug(_Werkzeug::punkt);
             });
        // A wall being drawn: its buttons above the grid's label.
        for (const auto &[groesse, breite] : {std::pair{QSize(412, 860), u"telefon"_s}, std::pair{QSize(1280, 860), u"desktop"_s}})
            bild(new SkizzeEditorScreen(baustelle, plan), groesse, ziel + u"/editor_wand_%1_%2.png"_s.arg(breite, name),
                 [](QWidget *seite) {
                     auto *m = static_cast<SkizzeEditorScreen *>(seite)->modell();
                     // An unfinished wall of three points with a right angle at (5, 1), drawn in
                     // the accent colour. The painter tests show that an open wall of three points
                     // gets a ring and right-angle marks.
                     m->offeneWand = {{1, 1}, {5, 1}, {5, 3.5}};
                     m->setzeFarbe(0xFFE8630A);
                 });
        bild(new SkizzeEditorScreen(baustelle, plan), QSize(1280, 860), ziel + u"/editor_mass_%1.png"_s.arg(name),
             [](QWidget *seite) {
                 auto *e = static_cast<SkizzeEditorScreen *>(seite);
                 // The dimension step is handed the screen position of the world point (3.1, 0),
                 // the middle of the living room's 6.2 m top wall.
                 e->_massSetzen(e->modell()->_weltZuSchirm({3.1, 0}));
             });
        // An editor opened without a sketch, at phone width only.
        bild(new SkizzeEditorScreen(baustelle), QSize(412, 860), ziel + u"/editor_neu_%1.png"_s.arg(name));
    }

    // The context menu is a window of its own.
    Navigation nav;
    nav.resize(1280, 860);
    nav.push(new QWidget);
    auto *editor = new SkizzeEditorScreen(baustelle, plan);
    nav.push(editor);
    nav.show();
    warte();
    // (6.2, 3.4) is the corner shared by the living room and the kitchen. It is mapped to screen
    // coordinates, and from there to global ones for the menu's position.
    const QPointF ecke = editor->modell()->_weltZuSchirm({6.2, 3.4});
    editor->_kontext(editor->zeichenflaeche()->mapToGlobal(ecke.toPoint()), ecke);
    warte();
    // The menu is saved only if a QMenu is the active popup after the wait.
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
        menu->grab().save(ziel + u"/kontextmenue.png"_s);
    return 0;
}
