#include "KnopfStil.h"

#include "FarbRollen.h"
#include "Zustand.h"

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
    const auto *knopf = qobject_cast<const QPushButton *>(widget);
    if (element != PE_FrameFocusRect || !knopf) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    if (!(option->state & State_KeyboardFocusChange) || !knopf->hasFocus())
        return;
    // In the colour of the button's text, so each form (filled, tonal, outlined, text) gets a ring that
    // stands out on its own ground; a filled form frames it, an outlined one keeps its outline outside.
    const QString stil = knopf->property("stil").toString();
    const qreal innen = stil.isEmpty() && !knopf->isFlat() ? 2 : stil == u"umrandet"_s ? 1 : 0;
    maleFokusRing(*painter, QRectF(widget->rect()), knopfRadius, option->palette.color(QPalette::ButtonText), innen);
}
