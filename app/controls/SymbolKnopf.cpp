#include "SymbolKnopf.h"

#include "Zustand.h"

void SymbolKnopf::paintEvent(QPaintEvent *ereignis)
{
    QToolButton::paintEvent(ereignis);
    if (!tastaturFokus(this))
        return;
    QPainter p(this);
    // As round as the style sheet makes the button, in the colour of its symbol.
    maleFokusRing(p, QRectF(rect()), qMin<qreal>(20, height() / 2.0), palette().color(QPalette::ButtonText));
}
