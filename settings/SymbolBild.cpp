/*
 * Paints one icon-font glyph filling its fixed square, with the colour taken at each paint from
 * the stored selector applied to the current theme roles.
 */
#include "SymbolBild.h"

#include "Thema.h"

#include <QPainter>

SymbolBild::SymbolBild(char32_t glyph, int groesse, Icon::Farbwahl farbe, QWidget *parent)
    : QWidget(parent), m_glyph(glyph), m_farbe(std::move(farbe))
{
    setFixedSize(groesse, groesse);
}

void SymbolBild::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    Icon::male(p, rect(), m_glyph, m_farbe(Thema::i().rollen()));
}
