/*
 * Builds info-card rows from a symbol, a text label and an optional end symbol. A tappable row
 * paints a rounded hover or press layer and a focus ring. It turns a left click released inside
 * it, or Return, Enter or Space, into clicked(). A row that is not tappable paints nothing itself
 * and passes its events on. ZeilenSymbol draws one icon glyph in the theme's onSurfaceVariant
 * colour.
 */
#include "InfoZeile.h"

#include "Bedienzugang.h"
#include "Icon.h"
#include "Klartext.h"
#include "Thema.h"
#include "Zustand.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

ZeilenSymbol::ZeilenSymbol(char32_t glyph, int groesse, QWidget *parent) : QWidget(parent), m_glyph(glyph)
{
    setFixedSize(groesse, groesse);
}

void ZeilenSymbol::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Icon::male(p, QRectF(rect()), m_glyph, Thema::i().rollen().onSurfaceVariant);
}

InfoZeile::InfoZeile(char32_t icon, const QString &text, char32_t endIcon, bool tippbar, QWidget *parent)
    : QWidget(parent), m_tippbar(tippbar)
{
    setAccessibleName(text);
    setAttribute(Qt::WA_Hover);
    auto *zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(16, 10, 16, 10);
    zeile->setSpacing(16);
    zeile->addWidget(new ZeilenSymbol(icon), 0, Qt::AlignVCenter);
    m_text = klartextLabel(text);
    // The text takes all spare width (stretch 1) but never less than 40 pixels.
    m_text->setMinimumWidth(40);
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    zeile->addWidget(m_text, 1);
    // A zero endIcon means no end symbol.
    if (endIcon)
        zeile->addWidget(new ZeilenSymbol(endIcon), 0, Qt::AlignVCenter);
    if (tippbar) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        Zugang::alsKnopf(this, "clicked");
    }
}

void InfoZeile::paintEvent(QPaintEvent *)
{
    // Rows without a tap action have no hover, press or focus look.
    if (!m_tippbar)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const FarbRollen &r = Thema::i().rollen();
    // Inset and rounded, so that the layer stays inside the card's corners.
    QPainterPath form;
    form.addRoundedRect(QRectF(rect()).adjusted(4, 0, -4, 0), 12, 12);
    // Press wins over hover: onSurface at 0.12 opacity instead of 0.08.
    if (m_gedrueckt)
        p.fillPath(form, mitDeckkraft(r.onSurface, 0.12));
    else if (underMouse())
        p.fillPath(form, mitDeckkraft(r.onSurface, 0.08));
    if (tastaturFokus(this))
        maleFokusRing(p, QRectF(rect()).adjusted(4, 0, -4, 0), 12, r.primary);
}

void InfoZeile::mousePressEvent(QMouseEvent *ereignis)
{
    if (m_tippbar && ereignis->button() == Qt::LeftButton) {
        m_gedrueckt = true;
        update();
        // The press is taken here and not passed on; clicked() waits for the release.
        return;
    }
    QWidget::mousePressEvent(ereignis);
}

void InfoZeile::mouseReleaseEvent(QMouseEvent *ereignis)
{
    if (m_tippbar && m_gedrueckt && ereignis->button() == Qt::LeftButton) {
        m_gedrueckt = false;
        update();
        // Releasing outside the row cancels: the layer clears but no click is sent.
        if (rect().contains(ereignis->position().toPoint()))
            emit clicked();
        return;
    }
    QWidget::mouseReleaseEvent(ereignis);
}

void InfoZeile::keyPressEvent(QKeyEvent *ereignis)
{
    if (m_tippbar && (ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter
                      || ereignis->key() == Qt::Key_Space)) {
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(ereignis);
}

bool InfoZeile::event(QEvent *ereignis)
{
    // paintEvent reads hover through underMouse(), so entering or leaving must trigger a repaint.
    if (ereignis->type() == QEvent::HoverEnter || ereignis->type() == QEvent::HoverLeave)
        update();
    return QWidget::event(ereignis);
}
