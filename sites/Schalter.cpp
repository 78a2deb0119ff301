/*
 * Paints a switch and builds a row that puts it next to a title and an explanation. The switch is
 * a checkable QAbstractButton, so checked state, toggling and signals come from Qt; only the look
 * is drawn here. The row forwards a left click to the switch's click(), so the whole row behaves
 * like the switch.
 */
#include "Schalter.h"

#include "Thema.h"
#include "Zustand.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

Schalter::Schalter(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Hover events make the widget repaint when the pointer enters or leaves, which the halo in
    // paintEvent relies on.
    setAttribute(Qt::WA_Hover);
}

void Schalter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const FarbRollen &r = Thema::i().rollen();
    const bool an = isChecked();
    // A 50×30 track, vertically centred in the widget's height and 1 px from the left; with the
    // height of 32 from sizeHint its top is at 1.
    const QRectF spur(1, (height() - 32) / 2.0 + 1, 50, 30);
    p.setPen(an ? Qt::NoPen : QPen(r.outline, 2));
    p.setBrush(an ? r.primary : r.surfaceContainerHighest);
    // Drawn 1 px smaller all round, so the 2 px outline of the off state stays inside the track.
    p.drawRoundedRect(spur.adjusted(1, 1, -1, -1), 14, 14);
    // The thumb grows from 16 px to 24 px when on.
    const qreal d = an ? 24 : 16;
    // Its centre sits 15 px from the track end on the side of the current state.
    const QPointF mitte(an ? spur.right() - 15 : spur.left() + 15, spur.center().y());
    // A 20 px halo at 12 % opacity behind the thumb marks hover or keyboard focus.
    if (underMouse() || tastaturFokus(this)) {
        p.setPen(Qt::NoPen);
        p.setBrush(mitDeckkraft(an ? r.primary : r.onSurface, 0.12));
        p.drawEllipse(mitte, 20, 20);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(an ? r.onPrimary : r.outline);
    p.drawEllipse(mitte, d / 2, d / 2);
}

SchalterZeile::SchalterZeile(const QString &titel, const QString &text, QWidget *parent) : QWidget(parent)
{
    auto *zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(16, 4, 8, 4);
    zeile->setSpacing(16);
    auto *texte = new QVBoxLayout;
    texte->setSpacing(2);
    auto *kopf = new QLabel(titel);
    kopf->setTextFormat(Qt::PlainText);
    QFont f = kopf->font();
    f.setPixelSize(16);
    kopf->setFont(f);
    auto *erklaerung = new QLabel(text);
    erklaerung->setTextFormat(Qt::PlainText);
    erklaerung->setWordWrap(true);
    erklaerung->setProperty("stil", u"klein"_s);
    texte->addWidget(kopf);
    texte->addWidget(erklaerung);
    zeile->addLayout(texte, 1);
    m_schalter = new Schalter;
    // The switch itself carries the row's title and text for screen readers, since the labels are
    // not tied to it.
    m_schalter->setAccessibleName(titel);
    m_schalter->setAccessibleDescription(text);
    zeile->addWidget(m_schalter, 0, Qt::AlignVCenter);
    setCursor(Qt::PointingHandCursor);
}

// Only a left press is accepted, so only a left press leads to the release below reaching this
// row.
void SchalterZeile::mousePressEvent(QMouseEvent *ereignis) { ereignis->setAccepted(ereignis->button() == Qt::LeftButton); }

void SchalterZeile::mouseReleaseEvent(QMouseEvent *ereignis)
{
    // Toggles only when released inside the row, so dragging off the row cancels as with a button.
    if (ereignis->button() == Qt::LeftButton && rect().contains(ereignis->position().toPoint()))
        m_schalter->click();
}
