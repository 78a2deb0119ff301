/*
 * An application-wide event filter turns Return or Enter on a focused, enabled button into a
 * click, unless the button was marked by selbstBehandelt; installieren sets it up at most once.
 */
#include "Eingabetaste.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace {

constexpr char eingabetasteSelbst[] = "korviEingabetasteSelbst";

class EingabetastenFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (ereignis->type() != QEvent::KeyPress)
            return false;
        auto *taste = static_cast<QKeyEvent *>(ereignis);
        // Keypad Enter carries KeypadModifier, so only that bit is masked out; Shift+Return and
        // similar combinations pass through untouched.
        if ((taste->key() != Qt::Key_Return && taste->key() != Qt::Key_Enter)
            || (taste->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *knopf = qobject_cast<QAbstractButton *>(objekt);
        if (!knopf || !knopf->hasFocus() || !knopf->isEnabled() || knopf->property(eingabetasteSelbst).toBool())
            return false;
        // A held key is still swallowed but clicks just once.
        if (!taste->isAutoRepeat())
            knopf->click();
        return true;
    }
};

} // namespace

void Eingabetaste::installieren()
{
    // The static keeps a second call from installing another filter.
    static EingabetastenFilter *filter = nullptr;
    if (filter)
        return;
    filter = new EingabetastenFilter(qApp);
    qApp->installEventFilter(filter);
}

void Eingabetaste::selbstBehandelt(QWidget *knopf) { knopf->setProperty(eingabetasteSelbst, true); }
