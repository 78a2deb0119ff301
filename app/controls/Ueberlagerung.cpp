/*
 * Implements the modal layer: it paints a 32 % scrim over its rect and places a Flaeche child
 * where the subclass's _flaecheIn says. Over a visible window it becomes a child widget covering
 * that window; otherwise it is a translucent, window-modal window placed at the window's global
 * position. Event filters keep it following the window and re-place the surface on layout
 * requests. One application-wide focusChanged handler, together with focusNextPrevChild and
 * setVisible, keeps focus inside the topmost open layer and hands it back to the opener on close.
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
            // For a sheet the rounded rect reaches one radius below the bottom and is cut back to
            // the widget, so only the top corners stay round.
            pfad.addRoundedRect(feld.adjusted(0, 0, 0, radius), radius, radius);
            pfad = pfad.intersected([&] {
                QPainterPath k;
                k.addRect(feld);
                return k;
            }());
        } else {
            pfad.addRoundedRect(feld, radius, radius);
        }
        // Sheets fill with surface container low, other surfaces with surface container high.
        p.fillPath(pfad, nurOben ? r.surfaceContainerLow : r.surfaceContainerHigh);
    }
};

} // namespace

Ueberlagerung::Ueberlagerung(QWidget *kontext)
    : QDialog(kontext ? kontext->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      m_fenster(kontext ? kontext->window() : nullptr), m_flaeche(new Flaeche(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Decided once here: a window that is hidden now makes the layer a window of its own, even if
    // it is shown later.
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
    // Filtering the surface lets layout requests from its content re-place it.
    m_flaeche->installEventFilter(this);
    _wacheUeberFokus();
}

Ueberlagerung *Ueberlagerung::oberste(const QWidget *fenster)
{
    if (!fenster)
        return nullptr;
    // The children's order is the order they are stacked in; a layer is raised when it opens.
    const QObjectList &kinder = fenster->children();
    // Walks back from the last child, the top of the stack, skipping layers that are closing,
    // hidden or windows of their own.
    for (auto i = kinder.crbegin(); i != kinder.crend(); ++i)
        if (auto *u = qobject_cast<Ueberlagerung *>(*i); u && u->m_imFenster && !u->m_schliesst && u->isVisible())
            return u;
    return nullptr;
}

void Ueberlagerung::_wacheUeberFokus()
{
    // The static flag makes the connection once for the whole application, however many layers are
    // built.
    static bool wacht = false;
    if (wacht)
        return;
    wacht = true;
    connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *jetzt) {
        if (!jetzt)
            return;
        Ueberlagerung *oben = oberste(jetzt->window());
        if (!oben)
            return;
        // Focus inside the top layer is remembered for _fokusHinein; focus anywhere else in that
        // window is pulled back in.
        if (oben == jetzt || oben->isAncestorOf(jetzt))
            oben->m_letzterFokus = jetzt;
        else
            oben->_fokusHinein();  // behind the scrim: Tab, a closing picker or a page that took it
    });
}

void Ueberlagerung::_fokusHinein()
{
    QWidget *ziel = m_letzterFokus;
    // The remembered widget is used only while it is still inside the layer and can take focus;
    // else the first Tab stop, else the layer itself.
    if (!ziel || !isAncestorOf(ziel) || !ziel->isVisibleTo(this) || !ziel->isEnabled())
        ziel = _stopp(this, true);
    (ziel ? ziel : this)->setFocus(Qt::OtherFocusReason);
}

QWidget *Ueberlagerung::_stopp(QWidget *von, bool vor) const
{
    // Goes round the focus chain once, ending back at von, skipping widgets outside the layer,
    // hidden, disabled, without Tab focus or with a focus proxy.
    for (QWidget *w = vor ? von->nextInFocusChain() : von->previousInFocusChain(); w != von;
         w = vor ? w->nextInFocusChain() : w->previousInFocusChain())
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy())
            return w;
    return nullptr;
}

void Ueberlagerung::setVisible(bool sichtbar)
{
    // On opening, the focused widget outside the layer becomes the opener. On closing inside a
    // window, m_schliesst is set first so that oberste skips this layer and the focus watcher does
    // not pull the focus back while it is handed on.
    if (sichtbar && !isVisible()) {
        m_schliesst = false;
        QWidget *fokus = QApplication::focusWidget();
        m_oeffner = fokus && fokus != this && !isAncestorOf(fokus) ? fokus : nullptr;
    } else if (!sichtbar && isVisible() && m_imFenster) {
        m_schliesst = true;
        QWidget *fokus = QApplication::focusWidget();
        if (fokus && (fokus == this || isAncestorOf(fokus)))
            _gibFokusZurueck();
    }
    QDialog::setVisible(sichtbar);
}

void Ueberlagerung::_gibFokusZurueck()
{
    // This layer is already marked as closing, so oberste yields the one below it, if any.
    Ueberlagerung *darunter = oberste(m_fenster);
    QWidget *oeffner = m_oeffner;
    // The opener gets the focus only while it is in the same window, shown, enabled, and inside
    // the layer below when there is one.
    if (oeffner && oeffner->window() == m_fenster && oeffner->isVisible() && oeffner->isEnabled()
        && (!darunter || darunter->isAncestorOf(oeffner))) {
        // As it was before the layer opened: a drop-down's wheel, say, stays as the user left it.
        oeffner->setFocus(Qt::PopupFocusReason);
        return;
    }
    if (darunter) {
        darunter->_fokusHinein();
        return;
    }
    // The opener went (its page was rebuilt or closed): the first stop of the page that stays.
    for (QWidget *w = m_fenster ? m_fenster->nextInFocusChain() : nullptr; w && w != m_fenster;
         w = w->nextInFocusChain())
        if (w != this && !isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy()) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void Ueberlagerung::_setzeEcken(qreal radius, bool nurOben)
{
    // The cast holds because the constructor always makes m_flaeche a Flaeche.
    auto *f = static_cast<Flaeche *>(m_flaeche);
    f->radius = radius;
    f->nurOben = nurOben;
    f->update();
}

void Ueberlagerung::_sichereWahl(QPushButton *sicher, QPushButton *gefaehrlich)
{
    // The dangerous button loses its default first, so only one default is left; showEvent gives
    // m_sicher the focus.
    gefaehrlich->setDefault(false);
    gefaehrlich->setAutoDefault(false);
    sicher->setAutoDefault(true);
    sicher->setDefault(true);
    m_sicher = sicher;
}

void Ueberlagerung::_folgeFenster()
{
    // Inside the window the layer covers its rect in local coordinates; as a window of its own it
    // takes the window's global top-left and size; with no window it gets 800×600 while still
    // hidden.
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
    // Raising makes the layer the last child, which oberste reads as the top.
    if (m_imFenster)
        raise();
    QDialog::showEvent(ereignis);
    // The safe button wins the focus; otherwise, inside a window, focus moves to the first stop
    // unless it is already inside.
    if (m_sicher)
        m_sicher->setFocus(Qt::OtherFocusReason);
    else if (m_imFenster && !isAncestorOf(QApplication::focusWidget()))
        focusNextPrevChild(true);
}

bool Ueberlagerung::focusNextPrevChild(bool vor)
{
    // As a window of its own, or while closing, Tab follows the dialog's usual chain.
    if (!m_imFenster || m_schliesst)
        return QDialog::focusNextPrevChild(vor);
    // The window's focus chain runs through the page below; Tab goes round inside the layer only.
    QWidget *von = QApplication::focusWidget();
    // From outside the layer the search starts at the layer itself, so Tab lands on its first
    // stop.
    if (!von || !isAncestorOf(von))
        von = this;
    if (QWidget *w = _stopp(von, vor))
        w->setFocus(vor ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // True even when no stop exists, so Tab never leaves the layer.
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
    // A press outside the surface lands on the scrim and rejects the layer.
    if (!m_flaeche->geometry().contains(ereignis->position().toPoint()))
        reject();
    else
        QDialog::mousePressEvent(ereignis);
}
