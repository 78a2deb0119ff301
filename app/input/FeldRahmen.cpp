/*
 * Wraps a control in a painted, rounded container with a small label line on top. The constructor
 * reparents the control, makes it the focus proxy and gives drop-downs and plain-text edits a bare
 * look. resizeEvent places the control inside fixed margins. Focus changes seen through the event
 * filter, and enable changes, trigger a repaint, because paintEvent takes the outline and the
 * label colour from them.
 */
#include "FeldRahmen.h"

#include "Thema.h"

#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace {
// Margins between the container's edge and the control; oben leaves room for the 16-pixel label
// row drawn at y 6.
constexpr int oben = 24;
constexpr int unten = 8;
constexpr int links = 16;
constexpr int rechts = 8;
} // namespace

FeldRahmen::FeldRahmen(const QString &label, QWidget *steuerung, QWidget *parent)
    : QWidget(parent), m_steuerung(steuerung), m_label(label)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // From here on the frame owns the control, so it is destroyed with the frame.
    steuerung->setParent(this);
    steuerung->setAccessibleName(label);
    steuerung->installEventFilter(this);
    setFocusProxy(steuerung);
    QFont f = steuerung->font();
    f.setPixelSize(16);
    steuerung->setFont(f);
    if (auto *auswahl = qobject_cast<QComboBox *>(steuerung)) {
        // Bare inside the container; the drop-down arrow keeps the application's rule.
        auswahl->setStyleSheet(u"QComboBox { background: transparent; border: none; padding: 0; }"_s);
        auswahl->setFixedHeight(24);
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(steuerung)) {
        text->setProperty("stil", u"bloss"_s);
        text->setFrameShape(QFrame::NoFrame);
        text->document()->setDocumentMargin(0);
        text->installEventFilter(this);
    }
}

QSize FeldRahmen::sizeHint() const
{
    // A control with a capped height, such as the drop-down's fixed 24, sets the inner height,
    // otherwise its own hint does; a drop-down thus gives 24 + 24 + 8 = 56.
    const int innen = m_steuerung->maximumHeight() < QWIDGETSIZE_MAX ? m_steuerung->maximumHeight()
                                                                     : m_steuerung->sizeHint().height();
    return {220, oben + innen + unten};
}

QSize FeldRahmen::minimumSizeHint() const { return {80, sizeHint().height()}; }

void FeldRahmen::resizeEvent(QResizeEvent *)
{
    // The control fills the box minus the margins: at the default width of 220 it gets 220 - 16 -
    // 8 = 196 pixels.
    m_steuerung->setGeometry(links, oben, width() - links - rechts, height() - oben - unten);
}

// A click on the label or padding focuses the control with the mouse reason, which Eingabeschutz
// counts as focus given by the user.
void FeldRahmen::mousePressEvent(QMouseEvent *) { m_steuerung->setFocus(Qt::MouseFocusReason); }

bool FeldRahmen::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // The frame never gets these focus events itself, yet its outline and label colour depend on
    // them.
    if (objekt == m_steuerung && (ereignis->type() == QEvent::FocusIn || ereignis->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(objekt, ereignis);
}

void FeldRahmen::changeEvent(QEvent *ereignis)
{
    if (ereignis->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(ereignis);
}

void FeldRahmen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const FarbRollen &r = Thema::i().rollen();
    const bool fokus = m_steuerung->hasFocus();
    const bool aus = !isEnabled();
    QPainterPath form;
    form.addRoundedRect(QRectF(rect()).adjusted(0.8, 0.8, -0.8, -0.8), 12, 12);
    // Disabled fields get a faint onSurface fill; enabled ones a translucent container tone,
    // slightly less opaque in dark themes.
    p.fillPath(form, aus ? mitDeckkraft(r.onSurface, 0.04) : mitDeckkraft(r.surfaceContainerHighest, r.dunkel ? 0.4 : 0.5));
    if (fokus) {
        p.setPen(QPen(r.primary, 1.6));
        p.drawPath(form);
    }
    QFont f = font();
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(aus ? mitDeckkraft(r.onSurface, 0.38) : (fokus ? r.primary : r.onSurfaceVariant));
    const QRectF labelFeld(links, 6, width() - links - rechts, 16);
    // A label longer than the row is cut with an ellipsis instead of running under the margin.
    p.drawText(labelFeld, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetrics(f).elidedText(m_label, Qt::ElideRight, int(labelFeld.width())));
}
