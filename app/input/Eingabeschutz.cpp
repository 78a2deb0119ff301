#include "Eingabeschutz.h"

#include "KartenListe.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyleHints>
#include <QWheelEvent>

namespace {

// Set on a value control while the user gave it the focus.
constexpr char vomNutzer[] = "korviFokusVomNutzer";
// Guards older than this (wall time) are dropped; the events' own clock decides the rest.
constexpr qint64 sperreHoechstens = 10'000;

int doppelklickZeit() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

QElapsedTimer &uhr()
{
    static QElapsedTimer u = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return u;
}

// The list whose rows `w` paints, if it is a list's viewport.
QAbstractItemView *listeVon(QWidget *w)
{
    auto *liste = qobject_cast<QAbstractItemView *>(w->parentWidget());
    return liste && liste->viewport() == w ? liste : nullptr;
}

QModelIndex zeileBei(QWidget *w, const QPointF &global)
{
    QAbstractItemView *liste = listeVon(w);
    return liste ? liste->indexAt(w->mapFromGlobal(global).toPoint()) : QModelIndex();
}

QString trefferBei(QWidget *w, const QPointF &global)
{
    const auto *liste = qobject_cast<const KartenListe *>(listeVon(w));
    return liste ? liste->trefferBei(w->mapFromGlobal(global).toPoint()) : QString();
}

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

// A page of a stack, a dialog or a window of its own; popups and tooltips open under the pointer on
// purpose and are left alone.
bool istSeite(const QWidget *w)
{
    const Qt::WindowType art = w->windowType();
    if (art == Qt::Popup || art == Qt::ToolTip || art == Qt::SplashScreen)
        return false;
    if (w->isWindow() || qobject_cast<const QDialog *>(w))
        return true;
    const QWidget *p = w->parentWidget();
    return p && qobject_cast<const QStackedLayout *>(p->layout());
}

} // namespace

void Eingabeschutz::installieren()
{
    static Eingabeschutz *schutz = nullptr;
    if (schutz)
        return;
    schutz = new Eingabeschutz(qApp);
    uhr();
    qApp->installEventFilter(schutz);
}

void Eingabeschutz::_sperre(QWidget *bereich)
{
    const qint64 jetzt = uhr().elapsed();
    m_sperren.removeIf([jetzt](const Sperre &s) { return !s.bereich || jetzt - s.seit > sperreHoechstens; });
    // Only an area that appeared right after a click can catch that click's second half.
    if (!bereich || m_letzterKlick < 0 || m_seitKlick.elapsed() >= doppelklickZeit())
        return;
    m_sperren.append({bereich, m_letzterKlick, jetzt});
}

bool Eingabeschutz::_druckGesperrt(QWidget *ziel, const QMouseEvent *maus)
{
    const qint64 zeit = qint64(maus->timestamp());
    for (const Sperre &s : std::as_const(m_sperren)) {
        if (!s.bereich || (s.bereich != ziel && !s.bereich->isAncestorOf(ziel)))
            continue;
        const qint64 abstand = zeit - s.ab;
        if (abstand >= 0 && abstand < doppelklickZeit())
            return true;
    }
    return false;
}

bool Eingabeschutz::_weitergereicht(const QMouseEvent *maus) const
{
    return m_druck.zeit == qint64(maus->timestamp()) && m_druck.ort == maus->globalPosition();
}

bool Eingabeschutz::_andererTreffer(QWidget *ziel, const QMouseEvent *maus) const
{
    const qint64 abstand = qint64(maus->timestamp()) - m_druck.zeit;
    if (m_druck.zeit < 0 || abstand < 0 || abstand >= doppelklickZeit()
        || (maus->globalPosition() - m_druck.ort).manhattanLength()
               > QGuiApplication::styleHints()->mouseDoubleClickDistance())
        return false;
    // A widget that went or another one in its place; in a list, a row reset or moved away from the
    // pointer reads as another index there, a row changed in place as another action at the point.
    return m_druck.ziel != ziel || m_druck.zeile != zeileBei(ziel, maus->globalPosition())
           || m_druck.treffer != trefferBei(ziel, maus->globalPosition());
}

void Eingabeschutz::_merkeDruck(QWidget *ziel, const QMouseEvent *maus)
{
    const QPointF ort = maus->globalPosition();
    m_druck = {qint64(maus->timestamp()), ort, ziel, zeileBei(ziel, ort), trefferBei(ziel, ort)};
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
    case QEvent::Show:
        if (istSeite(w))
            _sperre(w);
        break;
    case QEvent::Wheel:
        return _rad(w, static_cast<QWheelEvent *>(ereignis));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *maus = static_cast<QMouseEvent *>(ereignis);
        if (_weitergereicht(maus))
            break;
        if (_druckGesperrt(w, maus) || _andererTreffer(w, maus)) {
            m_loslassenVerschlucken = true;
            return true;
        }
        _merkeDruck(w, maus);
        m_letzterKlick = qint64(maus->timestamp());
        m_seitKlick.start();
        break;
    }
    case QEvent::MouseButtonRelease:
        if (std::exchange(m_loslassenVerschlucken, false))
            return true;
        m_letzterKlick = qint64(static_cast<QMouseEvent *>(ereignis)->timestamp());
        m_seitKlick.start();
        break;
    default:
        break;
    }
    return false;
}
