#include "Fokusrueckgabe.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

class FokusRueckgabe : public QObject
{
public:
    using QObject::QObject;

    void fokusGeaendert(QWidget *alt, QWidget *jetzt)
    {
        // Qt moves the focus off a control as it disables it: the control is disabled by then.
        if (!alt || alt->isEnabled())
            return;
        // Disabled one after the other, the buttons of a card pass the focus along: the first keeps its claim.
        if (m_wartend && !m_wartend->isEnabled() && alt == m_verdraengtNach) {
            _setzeVerdraengtNach(jetzt);
            return;
        }
        _vergiss();
        m_wartend = alt;
        alt->installEventFilter(this);
        _setzeVerdraengtNach(jetzt);
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        switch (ereignis->type()) {
        case QEvent::EnabledChange:
            if (objekt == m_wartend && m_wartend->isEnabled()) {
                // After the code that enabled it has returned: it may rebuild or move the focus itself.
                QTimer::singleShot(0, this, [wartend = m_wartend, nach = m_verdraengtNach,
                                             nirgends = m_verdraengtNach.isNull()] {
                    _gibZurueck(wartend, nach, nirgends);
                });
                _vergiss();
            }
            break;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
            // The user works with the control the focus was handed to: it is theirs now.
            if (objekt == m_verdraengtNach)
                _vergiss();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void _setzeVerdraengtNach(QWidget *w)
    {
        if (m_verdraengtNach)
            m_verdraengtNach->removeEventFilter(this);
        m_verdraengtNach = w;
        if (w)
            w->installEventFilter(this);
    }

    void _vergiss()
    {
        if (m_wartend)
            m_wartend->removeEventFilter(this);
        _setzeVerdraengtNach(nullptr);
        m_wartend = nullptr;
    }

    static void _gibZurueck(const QPointer<QWidget> &wartend, const QPointer<QWidget> &nach, bool nirgends)
    {
        if (!wartend || !wartend->isVisible() || !wartend->isEnabled() || !wartend->window()->isActiveWindow())
            return;
        QWidget *jetzt = QApplication::focusWidget();
        // The user, or a screen, put the focus somewhere else meanwhile: it stays there.
        if (jetzt && (nirgends || jetzt != nach))
            return;
        wartend->setFocus(Qt::OtherFocusReason);
    }

    QPointer<QWidget> m_wartend;
    QPointer<QWidget> m_verdraengtNach;
};

} // namespace

void Fokusrueckgabe::installieren()
{
    static FokusRueckgabe *rueckgabe = nullptr;
    if (rueckgabe)
        return;
    rueckgabe = new FokusRueckgabe(qApp);
    QObject::connect(qApp, &QApplication::focusChanged, rueckgabe,
                     [](QWidget *alt, QWidget *jetzt) { rueckgabe->fokusGeaendert(alt, jetzt); });
}
