/*
 * Paints one named icon at a fixed square size, taking its colour from the theme's roles at each
 * paint.
 */
#include "SymbolAnzeige.h"

#include "Thema.h"

#include <QPainter>

SymbolAnzeige::SymbolAnzeige(const QString &name, int groesse, Icon::Farbwahl farbe, QWidget *parent)
    : QWidget(parent), m_name(name), m_farbe(std::move(farbe))
{
    setFixedSize(groesse, groesse);
}

void SymbolAnzeige::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const FarbRollen &r = Thema::i().rollen();
    // Without a colour choice the icon is drawn in onSurfaceVariant.
    Icon::male(p, QRectF(rect()), m_name, m_farbe ? m_farbe(r) : r.onSurfaceVariant);
}
