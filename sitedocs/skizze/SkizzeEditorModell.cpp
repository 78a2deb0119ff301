/*
 * Holds the editor's view, undo history and totals. Screen and world map through 40 pixels per
 * metre times zoom, plus pan. Zooming keeps the world point under a screen position in place, and
 * fitting centres the elements' box with a margin. Undo keeps encoded document texts, capped at
 * verlaufGrenze. Every change to the sketch passes through _geaendert, which marks it unsaved and
 * emits veraendert; view and tool settings emit without marking.
 */
#include "SkizzeEditorModell.h"

#include "AufmassPainter.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

QString werkzeugText(_Werkzeug werkzeug)
{
    static const QStringList namen = {u"wand"_s,    u"punkt"_s,   u"mass"_s,    u"frei"_s,
                                      u"text"_s,    u"ansicht"_s, u"radieren"_s};
    // The list is indexed by the enum's value, so its order must match the _Werkzeug declaration.
    return u"_Werkzeug."_s + namen[static_cast<int>(werkzeug)];
}

SkizzeEditorModell::SkizzeEditorModell(QObject *parent) : QObject(parent) {}

void SkizzeEditorModell::_geaendert()
{
    geaendert = true;
    emit veraendert();
}

void SkizzeEditorModell::setzeWerkzeug(_Werkzeug w)
{
    werkzeug = w;
    emit veraendert();
}

void SkizzeEditorModell::setzeFarbe(qint64 argb)
{
    farbe = argb;
    emit veraendert();
}

void SkizzeEditorModell::setzeWinkelFang(bool an)
{
    winkelFang = an;
    emit veraendert();
}

void SkizzeEditorModell::setzeName(const QString &neu)
{
    name = neu;
    _geaendert();
}

void SkizzeEditorModell::setzeGespeichert()
{
    geaendert = false;
    emit veraendert();
}

void SkizzeEditorModell::zoomUmPunkt(const QPointF &c, double faktor)
{
    const QPointF w = _schirmZuWelt(c);
    zoom = std::clamp(zoom * faktor, zoomMin, zoomMax);
    // The world point under c stays there. Example: pan (0, 0), zoom 1 and c = (80, 0) give w =
    // (2, 0); with factor 2 the pan becomes (−80, 0), and (2, 0) maps back to 80.
    pan = c - w * zoom * 40;
    emit veraendert();
}

void SkizzeEditorModell::_zoomUm(double faktor)
{
    zoomUmPunkt(QPointF(groesse.width() / 2, groesse.height() / 2), faktor);
}

void SkizzeEditorModell::_mausrad(const QPointF &pos, double deltaY)
{
    zoomUmPunkt(pos, deltaY < 0 ? 1.15 : 1 / 1.15);
}

void SkizzeEditorModell::_einpassen(const QSizeF &flaeche)
{
    if (flaeche.isEmpty())
        return;
    groesse = flaeche;
    const QPointF mitte(flaeche.width() / 2, flaeche.height() / 2);
    const std::optional<QRectF> rahmen = skizzenRahmen(elemente);
    // With no points, or a box of zero width or height (a single point or an axis-parallel line),
    // the origin is centred at zoom 1.
    if (!rahmen || !(rahmen->left() < rahmen->right()) || !(rahmen->top() < rahmen->bottom())
        || !std::isfinite(rahmen->width()) || !std::isfinite(rahmen->height())) {
        zoom = 1;
        pan = mitte;
    } else {
        // The margin is 15 % of the longer side plus 1 m: a 10 × 4 m sketch gets 2.5 m and a 15 ×
        // 9 m box.
        const double rand = std::max(rahmen->width(), rahmen->height()) * 0.15 + 1;
        const QRectF box = rahmen->adjusted(-rand, -rand, rand, rand);
        zoom = std::clamp(std::min(flaeche.width() / (box.width() * 40), flaeche.height() / (box.height() * 40)),
                          zoomMin, einpassenMax);
        pan = mitte - box.center() * zoom * 40;
    }
    emit veraendert();
}

void SkizzeEditorModell::_snapshot()
{
    // Encoding throws Fehler for a non-finite number or a far point, before anything is recorded.
    const QString text = _SkizzeDoc(elemente).kodieren();
    if (verlauf.size() >= verlaufGrenze)
        verlauf.removeFirst();
    verlauf.append(text);
}

void SkizzeEditorModell::_undo()
{
    // Undo first takes back the last point of the wall being drawn, and only then restores a
    // snapshot; both mark the sketch changed.
    if (!offeneWand.isEmpty())
        offeneWand.removeLast();
    else if (!verlauf.isEmpty())
        elemente = _SkizzeDoc::dekodieren(verlauf.takeLast()).elemente;
    _geaendert();
}

void SkizzeEditorModell::_alleLoeschen()
{
    _snapshot();
    elemente.clear();
    offeneWand.clear();
    _geaendert();
}

double SkizzeEditorModell::gesamtFlaeche() const
{
    double summe = 0;
    for (const _Element &e : elemente)
        if (e.typ == u"wand" && e.geschlossen)
            summe += e.flaeche();
    return summe;
}

Aufmass SkizzeEditorModell::gesamtAufmass() const
{
    Aufmass a;
    for (const _Element &e : elemente)
        if (e.typ == u"wand" && e.geschlossen)
            a.addiere(e.punkte);
    return a;
}

void SkizzeEditorModell::_padSperren(_Element &e) const
{
    // Only pads missing flags with unlocked ones; a longer flag list is left as it is.
    while (e.gesperrt.size() < e.punkte.size())
        e.gesperrt.append(false);
}
