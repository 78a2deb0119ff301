#include "Eingabeschutz.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Set on a value control while the user gave it the focus.
constexpr char vomNutzer[] = "korviFokusVomNutzer";

bool istWertSteuerung(const QObject *o)
{
    if (qobject_cast<const QScrollBar *>(o))
        return false;
    return qobject_cast<const QComboBox *>(o) || qobject_cast<const QAbstractSpinBox *>(o)
           || qobject_cast<const QAbstractSlider *>(o);
}

// The drop-down, spin box or slider that `w` is or lies in (its line edit, say), if any.
QWidget *wertSteuerung(QWidget *w)
{
    for (QWidget *x = w; x && !x->isWindow(); x = x->parentWidget()) {
        if (istWertSteuerung(x))
            return x;
        if (qobject_cast<QAbstractScrollArea *>(x) || qobject_cast<QScrollBar *>(x))
            return nullptr;
    }
    return nullptr;
}

} // namespace

void Eingabeschutz::installieren()
{
    static Eingabeschutz *schutz = nullptr;
    if (schutz)
        return;
    schutz = new Eingabeschutz(qApp);
    qApp->installEventFilter(schutz);
}

bool Eingabeschutz::_rad(QWidget *ziel, QWheelEvent *rad)
{
    QWidget *steuerung = wertSteuerung(ziel);
    if (!steuerung || (steuerung->hasFocus() && steuerung->property(vomNutzer).toBool()))
        return false;
    // The page under the control scrolls instead.
    for (QWidget *x = steuerung->parentWidget(); x; x = x->parentWidget()) {
        auto *bereich = qobject_cast<QAbstractScrollArea *>(x);
        if (!bereich)
            continue;
        QWidget *flaeche = bereich->viewport();
        QWheelEvent weiter(flaeche->mapFromGlobal(rad->globalPosition()), rad->globalPosition(), rad->pixelDelta(),
                           rad->angleDelta(), rad->buttons(), rad->modifiers(), rad->phase(), rad->inverted(),
                           rad->source(), rad->pointingDevice());
        QCoreApplication::sendEvent(flaeche, &weiter);
        break;
    }
    return true;
}

bool Eingabeschutz::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (!objekt->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(objekt);
    switch (ereignis->type()) {
    case QEvent::Polish:
        // A focus by the wheel alone would let the next step of the wheel change the value.
        if (istWertSteuerung(w) && w->focusPolicy() == Qt::WheelFocus)
            w->setFocusPolicy(Qt::StrongFocus);
        break;
    case QEvent::FocusIn:
        if (QWidget *s = wertSteuerung(w)) {
            switch (static_cast<QFocusEvent *>(ereignis)->reason()) {
            case Qt::MouseFocusReason:
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
            case Qt::ShortcutFocusReason:
                s->setProperty(vomNutzer, true);
                break;
            case Qt::OtherFocusReason:
                s->setProperty(vomNutzer, false);
                break;
            default:  // back from a popup or another window: as it was
                break;
            }
        }
        break;
    case QEvent::Wheel:
        return _rad(w, static_cast<QWheelEvent *>(ereignis));
    default:
        break;
    }
    return false;
}
