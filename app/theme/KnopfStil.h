#pragma once

#include <QProxyStyle>

// The application's style: Fusion, but a push button reached by the keyboard shows its focus as a ring
// along its rounded form (Zustand.h), instead of Fusion's square frame drawn tight around its label.
class KnopfStil : public QProxyStyle
{
public:
    KnopfStil();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
