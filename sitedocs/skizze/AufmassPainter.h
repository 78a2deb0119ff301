#pragma once

#include "SkizzeDoc.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>

class QPainter;

// "2,50 m" from one metre on, "35 cm" below; a plan's own lengths are labelled by Aufmass.
QString _meter(double x);
// The box around every point of every element, text anchors included; none without a point.
std::optional<QRectF> skizzenRahmen(const QList<_Element> &elemente);

// Draws a sketch as a measured plan, in screen pixels: the editor's canvas (with grid and what is
// being drawn), the tiles' thumbnails (vorschau) and the report image. Labels, marks and lines keep
// their pixel sizes at every zoom.
class _AufmassPainter
{
public:
    static constexpr double basis = 40; // pixels per metre at zoom 1

    _AufmassPainter(QList<_Element> elemente, bool raster);

    QList<_Element> elemente;
    QList<QPointF> offeneWand;
    std::optional<_Element> freiAktuell;
    double zoom = 1;
    QPointF pan;
    bool raster;
    bool vorschau = false;
    bool punktModus = false;

    void paint(QPainter &canvas, const QSizeF &size);
    QPointF _s(const QPointF &welt) const { return welt * _skala + _pan; }

    void _label(QPainter &canvas, const QString &text, QPointF pos, const QColor &farbe, double groesse,
                const QColor &bg = QColor::fromRgba(0xCCFFFFFF), bool center = false, bool fett = false) const;

private:
    QList<QPointF> _schirm(const QList<QPointF> &welt) const;
    void _paintRaster(QPainter &canvas, const QSizeF &size) const;
    void _paintElement(QPainter &canvas, const _Element &e) const;
    void _paintWand(QPainter &canvas, const QList<QPointF> &punkte, bool geschlossen, const QColor &farbe,
                    double breite, double flaeche = 0, const QList<bool> *gesperrt = nullptr,
                    std::optional<QPointF> zentroid = std::nullopt) const;
    void _paintEcken(QPainter &canvas, const QList<QPointF> &punkte, bool geschlossen, const QColor &farbe) const;
    void _paintFrei(QPainter &canvas, const _Element &e) const;
    void _paintOffeneWand(QPainter &canvas) const;
    void _paintVorschau(QPainter &canvas, const QSizeF &size);

    double _skala = basis;
    QPointF _pan;
};
