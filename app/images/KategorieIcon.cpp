/*
 * Draws line icons for part categories on a 24×24 grid. The widget holds a category key and an
 * optional colour and paints through the static male, which delegates also call directly. An
 * invalid colour resolves to the theme's primary colour at the moment it is used, both when
 * painting and when setze compares.
 */
#include "KategorieIcon.h"

#include "Teil.h"
#include "Thema.h"

#include <QPainter>

using namespace Qt::Literals::StringLiterals;

KategorieIcon::KategorieIcon(const QString &kategorie, qreal size, const QColor &farbe, QWidget *parent)
    : QWidget(parent), m_kategorie(kategorie), m_size(size), m_farbe(farbe)
{
    setFixedSize(qCeil(size), qCeil(size));
    setAccessibleName(kategorieLabel(kategorie));
}

// Resolved on each call, so a widget without its own colour follows theme changes at its next
// paint.
QColor KategorieIcon::farbe() const { return m_farbe.isValid() ? m_farbe : Thema::i().rollen().primary; }

bool KategorieIcon::setze(const QString &kategorie, const QColor &farbe)
{
    const QColor vorher = this->farbe();
    // Compares resolved colours. Replacing an invalid colour with an explicit colour equal to the
    // primary counts as unchanged and triggers no repaint.
    const bool gleich = kategorie == m_kategorie && (farbe.isValid() ? farbe : Thema::i().rollen().primary) == vorher;
    m_kategorie = kategorie;
    m_farbe = farbe;
    // Key, colour and accessible name are always stored, even when nothing visible changes.
    setAccessibleName(kategorieLabel(kategorie));
    if (!gleich)
        update();
    return !gleich;
}

QSize KategorieIcon::sizeHint() const { return {qCeil(m_size), qCeil(m_size)}; }

void KategorieIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    male(p, QRectF(0, 0, m_size, m_size), m_kategorie, farbe());
}

void KategorieIcon::male(QPainter &p, const QRectF &feld, const QString &k, const QColor &farbe)
{
    // One grid unit in pixels, taken from the width alone: the field is treated as square. At 48
    // px wide, s = 2, so the pen is 3.6 px.
    const qreal s = feld.width() / 24.0;
    p.save();
    p.translate(feld.topLeft());
    p.setRenderHint(QPainter::Antialiasing);
    // Round caps and joins, and no brush below: every shape is an outline.
    p.setPen(QPen(farbe, 1.8 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    auto linie = [&](qreal x1, qreal y1, qreal x2, qreal y2) {
        p.drawLine(QPointF(x1 * s, y1 * s), QPointF(x2 * s, y2 * s));
    };
    auto rechteck = [&](qreal x1, qreal y1, qreal x2, qreal y2) {
        p.drawRect(QRectF(QPointF(x1 * s, y1 * s), QPointF(x2 * s, y2 * s)));
    };
    auto kreis = [&](qreal x, qreal y, qreal r) { p.drawEllipse(QPointF(x * s, y * s), r * s, r * s); };

    if (k == u"rahmen"_s) {
        linie(7, 3, 7, 21); linie(17, 3, 17, 21); linie(7, 4, 17, 4); linie(7, 12, 17, 12);
    } else if (k == u"boeden"_s) {
        rechteck(3, 9, 21, 15); linie(8, 9, 8, 15); linie(13, 9, 13, 15); linie(18, 9, 18, 15);
    } else if (k == u"gelaender"_s) {
        linie(5, 5, 5, 21); linie(19, 5, 19, 21); linie(5, 9, 19, 9); linie(5, 15, 19, 15);
    } else if (k == u"diagonalen"_s) {
        linie(5, 4, 5, 20); linie(19, 4, 19, 20); linie(5, 20, 19, 4);
    } else if (k == u"spindeln"_s) {
        linie(6, 21, 18, 21); linie(12, 5, 12, 21); linie(9, 8, 15, 8); linie(9, 11, 15, 11); linie(9, 14, 15, 14);
        linie(8, 17.5, 16, 17.5);
    } else if (k == u"verankerung"_s) {
        linie(5, 3, 5, 21); linie(3, 7, 5, 5); linie(3, 12, 5, 10); linie(3, 17, 5, 15); linie(3, 22, 5, 20);
        // The line stops at 14.5, exactly where the circle at x 17 with radius 2.5 begins.
        linie(5, 12, 14.5, 12); kreis(17, 12, 2.5);
    } else if (k == u"konsolen"_s) {
        linie(6, 3, 6, 21); linie(6, 7, 19, 7); linie(19, 7, 19, 10); linie(6, 15, 19, 7);
    } else if (k == u"rohre"_s) {
        kreis(8.5, 8.5, 4.5); kreis(15.5, 15.5, 4.5);
    } else if (k == u"bretter"_s) {
        rechteck(4, 5, 20, 9); rechteck(4, 10.5, 20, 14.5); rechteck(4, 16, 20, 20);
    } else if (k == u"leitern"_s) {
        linie(8, 3, 8, 21); linie(16, 3, 16, 21); linie(8, 7, 16, 7); linie(8, 11, 16, 11); linie(8, 15, 16, 15);
        linie(8, 19, 16, 19);
    } else if (k == u"putze"_s) {
        rechteck(6, 7, 18, 21); linie(6, 7, 4, 4); linie(18, 7, 20, 4); linie(9, 12, 15, 12); linie(9, 16, 15, 16);
    } else if (k == u"farben"_s) {
        // The sides slant inward from 6→7.5 and 18→16.5, and the circle at y 6 with radius 3 just
        // touches the rim at y 9.
        linie(5, 9, 19, 9); linie(6, 9, 7.5, 21); linie(18, 9, 16.5, 21); linie(7.5, 21, 16.5, 21); kreis(12, 6, 3);
    } else if (k == u"trockenbau"_s) {
        // Four dots of radius 0.6 sit on either side of the seam at x 12.
        rechteck(4, 5, 20, 19); linie(12, 5, 12, 19); kreis(8, 9, 0.6); kreis(8, 15, 0.6); kreis(16, 9, 0.6);
        kreis(16, 15, 0.6);
    } else if (k == u"kleinmaterial"_s) {
        rechteck(7, 8, 17, 21); linie(9, 8, 9, 5); linie(9, 5, 15, 5); linie(15, 5, 15, 8); linie(12, 5, 12, 2.5);
    } else if (k == u"werkzeug"_s) {
        linie(4, 20, 12, 12); linie(12, 12, 10, 8); linie(10, 8, 16, 4); linie(16, 4, 20, 10); linie(20, 10, 14, 14);
        linie(14, 14, 12, 12);
    } else {
        // Any key not matched above, "sonstiges" included, gets this box with its lid line at y 12
        // and a handle above.
        rechteck(4, 8, 20, 20); linie(4, 12, 20, 12); linie(9, 8, 9, 5); linie(9, 5, 15, 5); linie(15, 5, 15, 8);
    }
    p.restore();
}
