/*
 * Paints a measurement sketch on a white canvas. paint either fits the whole drawing into the
 * given size as a thumbnail or draws it with the stored zoom, basis and pan: grid first, then each
 * element, the open wall and the freehand stroke in progress, so later items lie over earlier
 * ones. World coordinates are in metres; paint sets _skala and _pan before any helper runs, and
 * the helpers read them to place points on screen, so they only give sensible output when called
 * from paint. Walls get a faint fill, their stroke, point handles, corner marks or angles, length
 * labels and an Aufmass area label.
 */
#include "AufmassPainter.h"

#include "Aufmass.h"
#include "SkizzenStempel.h"

#include <QPainter>
#include <QPainterPath>
#include <QVarLengthArray>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// The colour is stored as a 64-bit integer; only its low 32 bits are read as ARGB.
QColor farbeAus(qint64 argb) { return QColor::fromRgba(static_cast<QRgb>(argb & 0xFFFFFFFF)); }

QColor mitDeckkraft(QColor c, double deckkraft)
{
    // Replaces the alpha rather than scaling it, so 0.06 is always 6 % whatever the colour held.
    c.setAlphaF(deckkraft);
    return c;
}

double laenge(const QPointF &v) { return std::hypot(v.x(), v.y()); }

QString zweiStellen(double x) { return QString::number(x, 'f', 2).replace(u'.', u','); }

// A stored width is kept as read, but one far beyond anything the editor makes would cost seconds and
// gigabytes to draw: strokes are drawn at most this wide. A freehand stroke is drawn 0.05 m wide by
// the editor; no line on a plan is drawn wider than 100 pixels.
constexpr double maxFreiBreite = 1;
constexpr double maxStrichPixel = 100;

// A width of 0.5 becomes the minimum, 500 is cut to 100, and NaN fails the comparison and gets the
// minimum.
double strichBreite(double pixel, double mindestens)
{
    if (!(pixel >= mindestens)) // NaN too
        return mindestens;
    return std::min(pixel, maxStrichPixel);
}

void punkt(QPainter &p, const QPointF &mitte, double radius, const QColor &farbe)
{
    SkizzenStempel::scheibe(p, mitte, radius, farbe);
}

// A line through screen points with round joins (and round ends when asked), drawn as separate
// segments with a disc on each joint: it looks the same, while stroking one long path with round
// joins costs many times more once it has hundreds of points.
void linienzug(QPainter &p, const QList<QPointF> &schirm, bool geschlossen, const QColor &farbe, double breite,
               bool rundeEnden)
{
    const qsizetype n = schirm.size();
    if (n < 2)
        return;
    QVarLengthArray<QLineF, 256> linien;
    for (qsizetype i = 1; i < n; ++i)
        linien.append(QLineF(schirm[i - 1], schirm[i]));
    // Two points closed would only retrace their one segment, so the closing segment needs at
    // least three.
    if (geschlossen && n > 2)
        linien.append(QLineF(schirm[n - 1], schirm[0]));
    p.setBrush(Qt::NoBrush);
    // Flat caps keep segments from overlapping at the joints; the discs below round them off.
    p.setPen(QPen(farbe, breite, Qt::SolidLine, Qt::FlatCap));
    p.drawLines(linien.data(), int(linien.size()));
    // An open line of 4 points without round ends gets discs only at points 1 and 2.
    const bool alleGelenke = geschlossen && n > 2;
    for (qsizetype i = 0; i < n; ++i)
        if (alleGelenke || rundeEnden || (i > 0 && i < n - 1))
            punkt(p, schirm[i], breite / 2, farbe);
}

} // namespace

QString _meter(double x)
{
    // 2.5 gives "2,50 m", 0.25 gives "25 cm", and −0.5 gives "-50 cm".
    if (std::abs(x) >= 1)
        return zweiStellen(x) + u" m"_s;
    return QString::number(std::round(x * 100), 'f', 0) + u" cm"_s;
}

std::optional<QRectF> skizzenRahmen(const QList<_Element> &elemente)
{
    bool leer = true;
    double l = 0, t = 0, r = 0, b = 0;
    for (const _Element &e : elemente) {
        for (const QPointF &p : e.punkte) {
            // The first point seeds all four bounds; elements without points add nothing.
            if (leer) {
                l = r = p.x();
                t = b = p.y();
                leer = false;
                continue;
            }
            l = std::min(l, p.x());
            r = std::max(r, p.x());
            t = std::min(t, p.y());
            b = std::max(b, p.y());
        }
    }
    if (leer)
        return std::nullopt;
    return QRectF(QPointF(l, t), QPointF(r, b));
}

_AufmassPainter::_AufmassPainter(QList<_Element> elemente, bool raster) : elemente(std::move(elemente)), raster(raster) {}

void _AufmassPainter::paint(QPainter &canvas, const QSizeF &size)
{
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.fillRect(QRectF(QPointF(), size), Qt::white);
    // The preview ignores zoom, pan, grid and the editing state.
    if (vorschau) {
        _paintVorschau(canvas, size);
        canvas.restore();
        return;
    }
    // Set here, before any helper reads them.
    _skala = zoom * basis;
    _pan = pan;
    if (raster)
        _paintRaster(canvas, size);
    for (const _Element &e : elemente)
        _paintElement(canvas, e);
    if (!offeneWand.isEmpty())
        _paintOffeneWand(canvas);
    if (freiAktuell)
        _paintFrei(canvas, *freiAktuell);
    canvas.restore();
}

void _AufmassPainter::_paintRaster(QPainter &canvas, const QSizeF &size) const
{
    double schritt = 1;
    // The smallest step at least 45 px apart: at 100 px/m, 45/100 = 0.45, so 0.5 m, 50 px apart.
    // Below 0.9 px/m no step qualifies, the step stays 1 m and the grid is skipped below.
    for (double s : {0.1, 0.25, 0.5, 1.0, 2.0, 5.0, 10.0, 25.0, 50.0}) {
        if (s >= 45 / _skala) {
            schritt = s;
            break;
        }
    }
    const double abstand = schritt * _skala;
    // Lines closer than 6 px, or a NaN spacing, draw no grid.
    if (!(abstand >= 6))
        return;
    const QColor linie = QColor::fromRgba(0xFFE9ECF2);
    const QColor ursprung = QColor::fromRgba(0xFFB8C0CE);
    // Lines by an integer index with a bounded count: no pan or zoom can make this run away.
    const auto linien = [&](double panAchse, double ausdehnung, auto zeichne) {
        // Index of the first line at or before the edge: pan 130, 100 px/m, step 0.5 give
        // floor(−2.6) = −3, at −20 px, skipped; the next lies at 30 px.
        const double k = std::floor(-panAchse / _skala / schritt);
        if (!std::isfinite(k))
            return;
        // Two extra lines cover the partial cells at both ends.
        const qint64 anzahl = static_cast<qint64>(std::ceil(ausdehnung / abstand)) + 2;
        for (qint64 i = 0; i < anzahl; ++i) {
            const double schirm = (k + i) * schritt * _skala + panAchse;
            if (schirm > ausdehnung)
                break;
            if (schirm >= 0) {
                // Index 0 is the world origin and gets the darker line.
                canvas.setPen(QPen(k + i == 0 ? ursprung : linie, 1));
                zeichne(schirm);
            }
        }
    };
    linien(_pan.x(), size.width(), [&](double x) { canvas.drawLine(QPointF(x, 0), QPointF(x, size.height())); });
    linien(_pan.y(), size.height(), [&](double y) { canvas.drawLine(QPointF(0, y), QPointF(size.width(), y)); });
    _label(canvas, u"Raster "_s + _meter(schritt), QPointF(8, size.height() - 18), QColor::fromRgba(0xFF667085), 11);
}

QList<QPointF> _AufmassPainter::_schirm(const QList<QPointF> &welt) const
{
    QList<QPointF> s;
    s.reserve(welt.size());
    for (const QPointF &p : welt)
        s.append(_s(p));
    return s;
}

void _AufmassPainter::_paintElement(QPainter &canvas, const _Element &e) const
{
    // An element of any other type draws nothing.
    if (e.typ == u"wand") {
        std::optional<QPointF> mitte;
        if (e.geschlossen)
            mitte = e.zentroid();
        _paintWand(canvas, e.punkte, e.geschlossen, farbeAus(e.farbe), e.breite, e.flaeche(), &e.gesperrt, mitte);
    } else if (e.typ == u"frei") {
        _paintFrei(canvas, e);
    } else if (e.typ == u"text") {
        if (!e.punkte.isEmpty())
            _label(canvas, e.text, _s(e.punkte.first()), QColor::fromRgba(0xFF7A3E00), 13, QColor::fromRgba(0xF2FFF3E0),
                   false, true);
    }
}

void _AufmassPainter::_paintWand(QPainter &canvas, const QList<QPointF> &punkte, bool geschlossen, const QColor &farbe,
                                 double breite, double flaeche, const QList<bool> *gesperrt,
                                 std::optional<QPointF> zentroid) const
{
    const qsizetype n = punkte.size();
    if (n == 0)
        return;
    // A single point shows as a 4 px disc, with no stroke or labels.
    if (n == 1) {
        punkt(canvas, _s(punkte.first()), 4, farbe);
        return;
    }
    const QList<QPointF> schirm = _schirm(punkte);
    if (geschlossen && flaeche > 0) {
        // The outline covers the fill's edge, so the fill needs no antialiasing (which costs many times more).
        canvas.setRenderHint(QPainter::Antialiasing, false);
        QPainterPath umriss;
        umriss.addPolygon(QPolygonF(schirm));
        umriss.closeSubpath();
        canvas.fillPath(umriss, mitDeckkraft(farbe, 0.06));
        canvas.setRenderHint(QPainter::Antialiasing);
    }
    // A wall's width is taken as pixels, not metres, with at least 2 px.
    linienzug(canvas, schirm, geschlossen, farbe, strichBreite(breite, 2), false);

    const double halb = punktModus ? 6 : 4.5;
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF m = schirm[i];
        // The lock list may be shorter than the points; points past its end count as unlocked.
        if (gesperrt && i < gesperrt->size() && (*gesperrt)[i]) {
            const QRectF quadrat(m.x() - halb, m.y() - halb, 2 * halb, 2 * halb);
            canvas.fillRect(quadrat, QColor::fromRgba(0xFFC62828));
            canvas.setPen(QPen(Qt::white, 1.2));
            canvas.setBrush(Qt::NoBrush);
            canvas.drawRect(quadrat);
        } else if (punktModus) {
            punkt(canvas, m, 7, mitDeckkraft(farbe, 0.25));
            punkt(canvas, m, 4, farbe);
        } else {
            punkt(canvas, m, 3.5, farbe);
        }
    }

    if (n >= 3)
        _paintEcken(canvas, punkte, geschlossen, farbe);

    // A closed wall also labels the segment from its last point back to the first.
    const qsizetype segmente = geschlossen ? n : n - 1;
    for (qsizetype j = 0; j < segmente; ++j) {
        const QPointF &a = punkte[j];
        const QPointF &b = punkte[(j + 1) % n];
        const double l = laenge(b - a);
        // Segments shorter than a centimetre get no label.
        if (l >= 0.01)
            _label(canvas, Aufmass::laengenText(a, b), _s((a + b) / 2), QColor::fromRgba(0xFF1A1A1A), 12, QColor::fromRgba(0xF2FFFFFF),
                   true, true);
    }

    // The area shown comes from the points themselves; flaeche only decides whether a label
    // appears.
    if (geschlossen && flaeche > 0 && zentroid) {
        Aufmass aufmass;
        aufmass.addiere(punkte);
        _label(canvas, aufmass.text(), _s(*zentroid), QColor::fromRgba(0xFFB26A00), 14,
               QColor::fromRgba(0xF2FFF8E1), true, true);
    }
}

void _AufmassPainter::_paintEcken(QPainter &canvas, const QList<QPointF> &punkte, bool geschlossen,
                                  const QColor &farbe) const
{
    const qsizetype n = punkte.size();
    const QPen winkelStift(mitDeckkraft(farbe, 0.75), 1.4);
    const QColor beschriftung = QColor::fromRgba(0xFF667085);
    // An open line skips its end points, which have only one neighbour.
    for (qsizetype i = geschlossen ? 0 : 1; i < (geschlossen ? n : n - 1); ++i) {
        const QPointF &a = punkte[i];
        const QPointF vp = punkte[(i - 1 + n) % n] - a;
        const QPointF vq = punkte[(i + 1) % n] - a;
        const double lp = laenge(vp), lq = laenge(vq);
        if (lp < 0.01 || lq < 0.01)
            continue;
        // Folded into 0…180, so the angle between the two neighbours reads the same on either
        // side.
        double c = std::abs(std::atan2(vq.y(), vq.x()) - std::atan2(vp.y(), vp.x())) * 180 / M_PI;
        if (c > 180)
            c = 360 - c;
        const QPointF u1 = vp / lp, u2 = vq / lq;
        const QPointF s = _s(a);
        // Within 1.2° of a right angle a square mark of 11 px replaces the number.
        if (std::abs(c - 90) < 1.2) {
            canvas.setPen(winkelStift);
            canvas.drawLine(s + 11 * u1, s + 11 * (u1 + u2));
            canvas.drawLine(s + 11 * (u1 + u2), s + 11 * u2);
            continue;
        }
        const QPointF summe = u1 + u2;
        const double ls = laenge(summe);
        // Opposite neighbours, a straight 180° joint, sum to zero; that label goes straight up.
        const QPointF b = ls < 0.01 ? QPointF(0, -1) : summe / ls;
        _label(canvas, QString::number(std::round(c), 'f', 0) + u"°"_s, s + 16 * b, beschriftung, 10,
               QColor::fromRgba(0xCCFFFFFF), true);
    }
}

void _AufmassPainter::_paintFrei(QPainter &canvas, const _Element &e) const
{
    if (e.punkte.size() < 2)
        return;
    // Freehand width is in metres, capped at 1 m, then scaled to pixels with at least 1.5 px.
    linienzug(canvas, _schirm(e.punkte), false, farbeAus(e.farbe),
              strichBreite(std::min(e.breite, maxFreiBreite) * _skala, 1.5), true);
}

void _AufmassPainter::_paintOffeneWand(QPainter &canvas) const
{
    const QColor orange = QColor::fromRgba(0xFFE8630A);
    _paintWand(canvas, offeneWand, false, orange, 2.5);
    // From three points on, the first point is ringed at 8 px.
    if (offeneWand.size() >= 3) {
        canvas.setBrush(Qt::NoBrush);
        canvas.setPen(QPen(orange, 2));
        canvas.drawEllipse(_s(offeneWand.first()), 8, 8);
    }
}

void _AufmassPainter::_paintVorschau(QPainter &canvas, const QSizeF &size)
{
    const std::optional<QRectF> rahmen = skizzenRahmen(elemente);
    if (!rahmen)
        return;
    // A margin of 0.3 m keeps strokes at the edge inside the picture.
    const QRectF box = rahmen->adjusted(-0.3, -0.3, 0.3, 0.3);
    // Fits with 10 px on each side: a 5 × 4 m box in 220 × 200 px gives min(40, 45) = 40 px/m.
    _skala = std::min((size.width() - 20) / box.width(), (size.height() - 20) / box.height());
    // A size of 20 px or less, or a NaN scale, draws nothing.
    if (!(_skala > 0))
        return;
    // Puts the box's top-left corner at (10, 10).
    _pan = QPointF(10 - box.left() * _skala, 10 - box.top() * _skala);
    for (const _Element &e : elemente) {
        if (e.typ == u"frei") {
            _paintFrei(canvas, e);
        } else if (e.typ == u"wand" && e.punkte.size() >= 2) {
            // Walls in the preview are thin lines only, without fill, handles or labels.
            linienzug(canvas, _schirm(e.punkte), e.geschlossen, farbeAus(e.farbe), 1.5, false);
        }
    }
}

void _AufmassPainter::_label(QPainter &canvas, const QString &text, QPointF pos, const QColor &farbe, double groesse,
                             const QColor &bg, bool center, bool fett) const
{
    // The size is rounded to whole pixels, at least 1.
    SkizzenStempel::label(canvas, pos, {text, qMax(1, qRound(groesse)), fett, farbe, bg}, center);
}
