/*
 * Builds a multi-line text field from a bare, frameless QPlainTextEdit inside a widget that paints
 * the field's rounded background, focus outline and floating label itself. The editor fills the
 * area below the label band and takes focus for the widget. Whether the editor has focus and
 * whether its text is empty decide where and how large the label is drawn. Focus changes and text
 * edits therefore both lead to a repaint.
 */
#include "MehrzeilenFeld.h"

#include "Thema.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace {
// Number of text lines the fixed height leaves room for; longer text scrolls inside the editor.
constexpr int zeilen = 3;
}

MehrzeilenFeld::MehrzeilenFeld(const QString &label, const QString &hinweis, QWidget *parent)
    : QWidget(parent), m_editor(new QPlainTextEdit(this)), m_label(label), m_hinweis(hinweis)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Focus given to the widget goes on to the editor, so tabbing and setFocus land where typing
    // happens.
    setFocusProxy(m_editor);
    setCursor(Qt::IBeamCursor);
    m_editor->setProperty("stil", u"bloss"_s);
    m_editor->setAccessibleName(label);
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setTabChangesFocus(true);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->document()->setDocumentMargin(0);
    QFont f = m_editor->font();
    f.setPixelSize(16);
    m_editor->setFont(f);
    // 28 px for the label band above the text, three lines, 10 px below; with a line spacing of 20
    // px that is 28 + 60 + 10 = 98 px.
    const int hoehe = 28 + zeilen * QFontMetrics(f).lineSpacing() + 10;
    setFixedHeight(hoehe);
    m_editor->installEventFilter(this);
    // The label's place depends on whether text is present, so every edit repaints the frame.
    connect(m_editor, &QPlainTextEdit::textChanged, this, qOverload<>(&QWidget::update));
}

QString MehrzeilenFeld::text() const { return m_editor->toPlainText(); }
void MehrzeilenFeld::setText(const QString &text) { m_editor->setPlainText(text); }

// The editor starts under the 26 px label band, 16 px in from the left and 12 px short of the
// right, and keeps 8 px free at the bottom.
void MehrzeilenFeld::resizeEvent(QResizeEvent *) { m_editor->setGeometry(16, 26, width() - 28, height() - 26 - 8); }

// A press on the frame outside the editor still puts the cursor into the editor.
void MehrzeilenFeld::mousePressEvent(QMouseEvent *) { m_editor->setFocus(Qt::MouseFocusReason); }

bool MehrzeilenFeld::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == m_editor && (ereignis->type() == QEvent::FocusIn || ereignis->type() == QEvent::FocusOut)) {
        // The hint shows only with focus, when the label has moved up; without focus an empty
        // field shows its label in the middle, where a hint would overlap it.
        m_editor->setPlaceholderText(ereignis->type() == QEvent::FocusIn ? m_hinweis : QString());
        update();
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void MehrzeilenFeld::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const FarbRollen &r = Thema::i().rollen();
    const bool fokus = m_editor->hasFocus();
    // Inset by half the 1.6 px outline, so the focus stroke is not clipped at the widget's edge.
    const QRectF feld(0.8, 0.8, width() - 1.6, height() - 1.6);
    QPainterPath form;
    form.addRoundedRect(feld, 12, 12);
    p.fillPath(form, mitDeckkraft(r.surfaceContainerHighest, r.dunkel ? 0.4 : 0.5));
    if (fokus) {
        p.setPen(QPen(r.primary, 1.6));
        p.drawPath(form);
    }
    // The label goes up, small, as soon as there is focus or text; otherwise it sits at 16 px in
    // the text's place.
    const bool oben = fokus || !m_editor->toPlainText().isEmpty();
    QFont f = font();
    f.setPixelSize(oben ? 12 : 16);
    p.setFont(f);
    p.setPen(fokus ? r.primary : r.onSurfaceVariant);
    const QRectF labelFeld(16, oben ? 6 : 26, width() - 32, 20);
    p.drawText(labelFeld, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetrics(f).elidedText(m_label, Qt::ElideRight, int(labelFeld.width())));
}
