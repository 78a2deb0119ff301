#include "KnopfStil.h"

#include "FarbRollen.h"

#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

using namespace Qt::Literals::StringLiterals;

namespace {
// The corner radius the style sheet gives every push button.
constexpr qreal knopfRadius = 12;
} // namespace

KnopfStil::KnopfStil() : QProxyStyle(QStyleFactory::create(u"Fusion"_s)) {}

void KnopfStil::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    if (element != PE_FrameFocusRect || !qobject_cast<const QPushButton *>(widget)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    if (!(option->state & State_KeyboardFocusChange))
        return;
    // In the colour of the button's text, so each form (filled, tonal, outlined, text) gets its own tint.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(mitDeckkraft(option->palette.color(QPalette::ButtonText), 0.1));
    painter->drawRoundedRect(QRectF(widget->rect()), knopfRadius, knopfRadius);
    painter->restore();
}
