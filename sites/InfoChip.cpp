#include "InfoChip.h"

#include "FarbRollen.h"
#include "Icon.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal innenRand = 6;
constexpr qreal iconGroesse = 12;
constexpr qreal symbolAbstand = 4;
constexpr qreal hoehe = 20;
} // namespace

namespace InfoChip {

QFont schrift(const QFont &basis)
{
    QFont f = basis;
    f.setPixelSize(12);
    f.setWeight(QFont::Bold);
    return f;
}

QSizeF groesse(const QFontMetricsF &mass, const QString &text)
{
    return {innenRand + iconGroesse + symbolAbstand + mass.horizontalAdvance(text) + innenRand, hoehe};
}

void male(QPainter &p, const QPointF &ecke, const FarbRollen &r, char32_t icon, const QString &text, bool warnen)
{
    const QFont f = schrift(p.font());
    const QRectF feld(ecke, groesse(QFontMetricsF(f), text));
    const QColor grund = warnen ? r.errorContainer : r.secondaryContainer;
    // With an orange seed both containers are pale warm tones and their dark text looks alike; the
    // warning takes the error colour itself for its icon and text, so it reads as a warning at a glance.
    const QColor vorder = warnen ? r.error : r.onSecondaryContainer;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath form;
    form.addRoundedRect(feld, 6, 6);
    p.fillPath(form, grund);
    Icon::male(p, QRectF(feld.left() + innenRand, feld.center().y() - iconGroesse / 2, iconGroesse, iconGroesse), icon, vorder);
    p.setFont(f);
    p.setPen(vorder);
    p.drawText(QRectF(feld.left() + innenRand + iconGroesse + symbolAbstand, feld.top(), feld.width(), feld.height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    p.restore();
}

} // namespace InfoChip
