// What the tools do with a tap and with a drag or pinch.

#include "SkizzeEditorModell.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

Nachfrage SkizzeEditorModell::_tap(const QPointF &s)
{
    const QPointF w = _schirmZuWelt(s);
    switch (werkzeug) {
    case _Werkzeug::wand:
        if (!offeneWand.isEmpty()) {
            // Tapping within 22 pixels of the first point of an open wall with at least three
            // points closes the wall instead of adding a point.
            if (offeneWand.size() >= 3 && _abstand(_weltZuSchirm(offeneWand.first()), s) < 22) {
                _wandAbschliessen(true);
                break;
            }
            // A corner in reach is taken exactly and beats the angle snap.
            offeneWand.append(_fangEcke(s).value_or(imSkizzenRahmen(_snap(offeneWand.last(), w))));
            _geaendert();
        } else if (const auto ende = _offenerEndpunktBei(s)) {
            _wandFortsetzen(ende->element, ende->punkt);
        } else {
            offeneWand = {_fangEcke(s).value_or(imSkizzenRahmen(w))};
            _geaendert();
        }
        break;
    case _Werkzeug::punkt:
        if (const auto p = _punktBei(s))
            sperreUmschalten(*p);
        break;
    case _Werkzeug::mass:
        // The dimension and text tools change nothing here; they return a request that the caller
        // must handle.
        return Nachfrage::mass;
    case _Werkzeug::text:
        return Nachfrage::text;
    case _Werkzeug::radieren:
        _radieren(s);
        break;
    case _Werkzeug::frei:
    case _Werkzeug::ansicht:
        break;
    }
    return Nachfrage::keine;
}

QPointF SkizzeEditorModell::_snap(const QPointF &a, const QPointF &b) const
{
    if (!winkelFang)
        return b;
    const QPointF d = b - a;
    const double l = std::hypot(d.x(), d.y());
    // Nearly coincident points give no usable angle, so the point is kept as tapped.
    if (l < 0.001)
        return b;
    // Rounds the direction to the nearest multiple of 45° and keeps the length. For example,
    // a=(0,0), b=(10,1) is at about 5.7°, which rounds to 0°, giving about (10.05, 0).
    const double theta = std::round(std::atan2(d.y(), d.x()) / (M_PI / 4)) * (M_PI / 4);
    return a + QPointF(l * std::cos(theta), l * std::sin(theta));
}

QPointF SkizzeEditorModell::_snapZiehen(QPointF w, int element, int punkt) const
{
    if (!winkelFang)
        return w;
    const _Element &e = elemente[element];
    const int n = int(e.punkte.size());
    QList<QPointF> nachbarn;
    if (punkt > 0)
        nachbarn.append(e.punkte[punkt - 1]);
    if (punkt < n - 1)
        nachbarn.append(e.punkte[punkt + 1]);
    // For a closed wall, the wrap-around neighbours are added as well, which lets the first and
    // last points align with each other. Repeats of inner neighbours only repeat the same
    // comparison.
    if (e.geschlossen) {
        nachbarn.append(e.punkte[(punkt - 1 + n) % n]);
        nachbarn.append(e.punkte[(punkt + 1) % n]);
    }
    // h is 12 screen pixels in world units, using the same zoom * 40 scale as _panZoom; at zoom 1
    // it is 0.3.
    const double h = 12 / (zoom * 40);
    for (const QPointF &nb : nachbarn) {
        // Each axis snaps on its own to a neighbour's coordinate, so a dragged corner lines up
        // horizontally or vertically. A later neighbour can override an earlier one.
        if (std::abs(w.x() - nb.x()) < h)
            w.setX(nb.x());
        if (std::abs(w.y() - nb.y()) < h)
            w.setY(nb.y());
    }
    return w;
}

void SkizzeEditorModell::sperreUmschalten(const Punktwahl &p)
{
    _snapshot();
    _Element &e = elemente[p.element];
    // The snapshot comes before any change, and the lock list is padded before it is indexed by
    // the point.
    _padSperren(e);
    e.gesperrt[p.punkt] = !e.gesperrt[p.punkt];
    _geaendert();
}

void SkizzeEditorModell::_scaleStart(const QPointF &fokus, int zeiger)
{
    // The gesture's start zoom and the world point under the focus are kept, so that _panZoom can
    // scale relative to them.
    startZoom = zoom;
    startFokus = _schirmZuWelt(fokus);
    ziehen.reset();
    if (zeiger == 1 && werkzeug == _Werkzeug::frei) {
        // One finger with the freehand tool starts a stroke at the clamped start point. The stroke
        // only joins the elements at _scaleEnd.
        freiAktuell = _Element(farbe, {imSkizzenRahmen(startFokus)}, u"frei"_s);
        freiAktuell->breite = 0.05;
    } else if (zeiger == 1 && werkzeug == _Werkzeug::punkt) {
        // A locked vertex stays put: the drag then moves a label in reach or the view.
        if (const auto p = _punktBei(fokus); p && !elemente[p->element].istGesperrt(p->punkt)) {
            _snapshot();
            ziehen = p;
        } else if (const auto t = _textBei(fokus)) {
            _snapshot();
            ziehen = Punktwahl{*t, 0};
        }
    }
    emit veraendert();
}

void SkizzeEditorModell::_scaleUpdate(const QPointF &fokus, int zeiger, double skala)
{
    // While drawing freehand, each move only appends a point.
    if (werkzeug == _Werkzeug::frei && zeiger == 1 && freiAktuell) {
        freiAktuell->punkte.append(imSkizzenRahmen(_schirmZuWelt(fokus)));
        emit veraendert();
        return;
    }
    // Without a dragged point, or with more than one pointer, the gesture pans and zooms.
    if (!ziehen || zeiger != 1) {
        _panZoom(fokus, skala);
        return;
    }
    _Element &e = elemente[ziehen->element];
    // However far the pointer goes, the point stays where the reader takes it.
    const QPointF w = imSkizzenRahmen(_schirmZuWelt(fokus));
    // Labels move freely, while wall vertices snap to their neighbours' axes. The result is
    // clamped again because snapping can move it outside the frame.
    e.punkte[ziehen->punkt] = imSkizzenRahmen(e.typ == u"text" ? w : _snapZiehen(w, ziehen->element, ziehen->punkt));
    _geaendert();
}

void SkizzeEditorModell::_panZoom(const QPointF &fokus, double skala)
{
    // Zoom is relative to the gesture's start and clamped. Pan is chosen so that the world point
    // under the start focus stays under the current focus.
    zoom = std::clamp(startZoom * skala, zoomMin, zoomMax);
    pan = fokus - startFokus * zoom * 40;
    emit veraendert();
}

void SkizzeEditorModell::_scaleEnd()
{
    ziehen.reset();
    // The exchange clears the stroke in every case; a stroke of a single point is dropped without
    // a snapshot.
    std::optional<_Element> strich = std::exchange(freiAktuell, std::nullopt);
    if (strich && strich->punkte.size() >= 2) {
        _snapshot();
        elemente.append(std::move(*strich));
        _geaendert();
        return;
    }
    emit veraendert();
}

void SkizzeEditorModell::_wandAbschliessen(bool geschlossen)
{
    // Taking the points empties the open wall even when it is too short to keep. A wall is closed
    // only with three or more points.
    const QList<QPointF> punkte = std::exchange(offeneWand, {});
    if (punkte.size() >= 2) {
        _snapshot();
        _Element wand(farbe, punkte, u"wand"_s);
        wand.geschlossen = geschlossen && punkte.size() >= 3;
        elemente.append(std::move(wand));
        _geaendert();
        return;
    }
    emit veraendert();
}

void SkizzeEditorModell::_wandFortsetzen(int element, int punkt)
{
    _snapshot();
    QList<QPointF> punkte = elemente[element].punkte;
    // Reversing when continuing from the first point makes that end the last one, so later taps
    // append there. The wall leaves the elements and lives on as the open wall.
    if (punkt == 0)
        std::reverse(punkte.begin(), punkte.end());
    elemente.removeAt(element);
    offeneWand = punkte;
    _geaendert();
}

void SkizzeEditorModell::_textSetzen(const QPointF &w, const QString &text)
{
    // Blank text adds nothing and takes no snapshot.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return;
    _snapshot();
    _Element label(farbe, {imSkizzenRahmen(w)}, u"text"_s);
    label.text = t;
    elemente.append(std::move(label));
    _geaendert();
}

void SkizzeEditorModell::_radieren(const QPointF &s)
{
    // Labels first, then one wall segment, then whole freehand strokes.
    for (int i = int(elemente.size()) - 1; i >= 0; --i) {
        const _Element &e = elemente[i];
        // Labels are erased within 30 pixels, searched from the last element back.
        if (e.typ == u"text" && !e.punkte.isEmpty() && _abstand(_weltZuSchirm(e.punkte.first()), s) < 30) {
            _snapshot();
            elemente.removeAt(i);
            _geaendert();
            return;
        }
    }
    // Only the one segment within 20 pixels is removed, not the whole wall.
    if (const auto seg = _segmentBei(s, 20)) {
        _segmentEntfernen(seg->element, seg->segment);
        return;
    }
    for (int i = int(elemente.size()) - 1; i >= 0; --i) {
        const _Element &e = elemente[i];
        if (e.typ != u"frei")
            continue;
        for (const QPointF &p : e.punkte) {
            // A freehand stroke is erased whole as soon as any of its points lies within 18
            // pixels.
            if (_abstand(_weltZuSchirm(p), s) < 18) {
                _snapshot();
                elemente.removeAt(i);
                _geaendert();
                return;
            }
        }
    }
}
