/*
 * Takes a name's initial from its first grapheme cluster and paints it centred on a filled circle.
 */
#include "Initiale.h"

#include <QPainter>
#include <QTextBoundaryFinder>

using namespace Qt::Literals::StringLiterals;

QString initiale(const QString &name)
{
    if (name.isEmpty())
        return u"?"_s;
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, name);
    // The first boundary ends the first grapheme, so a letter with combining marks or a symbol of
    // several code points stays whole; a result of -1 falls back to one unit.
    const qsizetype ende = grenzen.toNextBoundary();
    return name.left(ende > 0 ? ende : 1).toUpper();
}

void maleInitiale(QPainter &p, const QRectF &kreis, const QString &name, const QColor &grund, const QColor &schrift)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(grund);
    p.drawEllipse(kreis);
    QFont f = p.font();
    // Letter size is 42% of the circle height, e.g. 17 pixels for a 40-pixel badge.
    f.setPixelSize(qRound(kreis.height() * 0.42));
    f.setWeight(QFont::DemiBold);
    p.setFont(f);
    p.setPen(schrift);
    p.drawText(kreis, Qt::AlignCenter | Qt::TextSingleLine, initiale(name));
    p.restore();
}
