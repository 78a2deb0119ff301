#pragma once

#include "Icon.h"

#include <QWidget>

// A decorative symbol of the icon font, in a colour role of the current theme (read at every paint,
// so it follows a change of theme).
class SymbolBild : public QWidget
{
    Q_OBJECT

public:
    SymbolBild(char32_t glyph, int groesse, Icon::Farbwahl farbe, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_glyph;
    Icon::Farbwahl m_farbe;
};
