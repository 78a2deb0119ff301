#pragma once

#include "Icon.h"

#include <QLabel>

// A plain-text label in a colour role of the current theme (optionally at an opacity), kept in step
// when the theme changes: for text on filled cards, whose colours no style rule names.
class RollenLabel : public QLabel
{
    Q_OBJECT

public:
    RollenLabel(const QString &text, Icon::Farbwahl farbe, double deckkraft = 1, QWidget *parent = nullptr);

    void setzeFarbe(Icon::Farbwahl farbe, double deckkraft = 1);
    // Pixel size and weight in one call.
    void setzeSchrift(int pixel, QFont::Weight gewicht = QFont::Normal);

private:
    void _faerbe();

    Icon::Farbwahl m_farbe;
    double m_deckkraft;
};
