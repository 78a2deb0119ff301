/*
 * Implements a layer that covers its context's window with a scrim and places one rounded Flaeche
 * wherever the subclass's _flaecheIn says. An event filter on the window keeps the layer on top of
 * it, and one on the surface re-places the surface when its layout asks for room. Over a visible
 * window the layer becomes a child widget that raises itself and keeps Tab among its own children;
 * otherwise it is a translucent, window-modal window.
 */
#include "Ueberlagerung.h"

#include "Thema.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QPainter>
#include <QPainterPath>

namespace {

// The rounded surface of a dialog or sheet.
class Flaeche : public QWidget
{
public:
    using QWidget::QWidget;
    qreal radius = 28;
    bool nurOben = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const FarbRollen &r = Thema::i().rollen();
        QPainterPath pfad;
        const QRectF feld = rect();
        if (nurOben) {
            // For a sheet only the top corners are round: the rounded rect reaches radius pixels
            // below the widget and is cut back to the widget's rect, which drops the bottom
            // rounding.
            pfad.addRoundedRect(feld.adjusted(0, 0, 0, radius), radius, radius);
            pfad = pfad.intersected([&] {
                QPainterPath k;
                k.addRect(feld);
                return k;
            }());
        } else {
            pfad.addRoundedRect(feld, radius, radius);
        }
        p.fillPath(pfad, nurOben ? r.surfaceContainerLow : r.surfaceContainerHigh);
    }
};

} // namespace

Ueberlagerung::Ueberlagerung(QWidget *kontext)
    : QDialog(kontext ? kontext->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      m_fenster(kontext ? kontext->window() : nullptr), m_flaeche(new Flaeche(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // This choice is made once, at construction; a window shown later does not take the layer
    // inside it.
    m_imFenster = m_fenster && m_fenster->isVisible();
    if (m_imFenster) {
        // A translucent window of its own turns black without a compositing window manager.
        setWindowFlags(Qt::Widget);
    } else {
        setAttribute(Qt::WA_TranslucentBackground);
        setWindowModality(Qt::WindowModal);
    }
    if (m_fenster)
        m_fenster->installEventFilter(this);
    m_flaeche->installEventFilter(this);
}

void Ueberlagerung::_setzeEcken(qreal radius, bool nurOben)
{
    auto *f = static_cast<Flaeche *>(m_flaeche);
    f->radius = radius;
    f->nurOben = nurOben;
    f->update();
}

void Ueberlagerung::_sichereWahl(QPushButton *sicher, QPushButton *gefaehrlich)
{
    gefaehrlich->setDefault(false);
    gefaehrlich->setAutoDefault(false);
    sicher->setAutoDefault(true);
    sicher->setDefault(true);
    m_sicher = sicher;
}

void Ueberlagerung::_folgeFenster()
{
    // Inside the window, the layer fills the window's rect in local coordinates. As a window of
    // its own, it takes the window's global position and size. With no window at all, it is set to
    // 800×600 before it is first shown.
    if (m_imFenster && m_fenster)
        setGeometry(m_fenster->rect());
    else if (m_fenster)
        setGeometry(QRect(m_fenster->mapToGlobal(QPoint(0, 0)), m_fenster->size()));
    else if (!isVisible())
        resize(800, 600);
}

void Ueberlagerung::_platziere() { m_flaeche->setGeometry(_flaecheIn(rect())); }

void Ueberlagerung::showEvent(QShowEvent *ereignis)
{
    _folgeFenster();
    _platziere();
    if (m_imFenster)
        raise();
    QDialog::showEvent(ereignis);
    // The safe button set by _sichereWahl takes the focus after the base show. Otherwise, a layer
    // inside the window pulls the focus in if it still rests on the page below.
    if (m_sicher)
        m_sicher->setFocus(Qt::OtherFocusReason);
    else if (m_imFenster && !isAncestorOf(QApplication::focusWidget()))
        focusNextPrevChild(true);
}

bool Ueberlagerung::focusNextPrevChild(bool vor)
{
    if (!m_imFenster)
        return QDialog::focusNextPrevChild(vor);
    // The window's focus chain runs through the page below; Tab goes round inside the layer only.
    QWidget *von = QApplication::focusWidget();
    if (!von || !isAncestorOf(von))
        von = this;
    for (QWidget *w = vor ? von->nextInFocusChain() : von->previousInFocusChain(); w != von;
         w = vor ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy()) {
            w->setFocus(vor ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // True is returned even when no child can take focus, so Tab never leaves the layer.
    return true;
}

void Ueberlagerung::resizeEvent(QResizeEvent *) { _platziere(); }

bool Ueberlagerung::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == m_fenster && (ereignis->type() == QEvent::Move || ereignis->type() == QEvent::Resize))
        _folgeFenster();
    // Content asking for more or less room resizes the surface.
    if (objekt == m_flaeche && ereignis->type() == QEvent::LayoutRequest)
        QMetaObject::invokeMethod(this, &Ueberlagerung::_platziere, Qt::QueuedConnection);
    return QDialog::eventFilter(objekt, ereignis);
}

void Ueberlagerung::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), mitDeckkraft(Thema::i().rollen().scrim, 0.32));
}

void Ueberlagerung::mousePressEvent(QMouseEvent *ereignis)
{
    // A press outside the surface, on the scrim, rejects the layer; a press on the surface goes on
    // to QDialog.
    if (!m_flaeche->geometry().contains(ereignis->position().toPoint()))
        reject();
    else
        QDialog::mousePressEvent(ereignis);
}
