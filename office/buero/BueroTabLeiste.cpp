/*
 * Builds the office tab bar. BueroTabLeiste owns an exclusive QButtonGroup, tab() appends a
 * BueroTabKnopf whose group id is its position, and the group's idClicked is forwarded as
 * gewaehlt. setzeAktuell only checks a button, and Qt's setChecked emits no clicked signal, so
 * BueroScreen can call it from its own gewaehlt handler without starting a loop.
 */
#include "BueroTabLeiste.h"

#include "Icon.h"
#include "Thema.h"
#include "Zustand.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>

BueroTabKnopf::BueroTabKnopf(char32_t symbol, const QString &label, QWidget *parent)
    : QAbstractButton(parent), m_symbol(symbol)
{
    setText(label);
    setAccessibleName(label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // Expanding width makes the tabs share the bar equally, and the fixed height keeps them at the
    // 64 px of sizeHint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The layout assumes that 64 px height: a 24 px symbol at y 10, the label at y 38 and 18 px high,
// and for the checked tab a 3 px bar on the bottom edge. Pressing tints the tab at 12 %, hovering
// at 8 %.
void BueroTabKnopf::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const FarbRollen &r = Thema::i().rollen();
    const QColor farbe = isChecked() ? r.primary : r.onSurfaceVariant;
    if (isDown())
        p.fillRect(rect(), mitDeckkraft(farbe, 0.12));
    else if (underMouse())
        p.fillRect(rect(), mitDeckkraft(farbe, 0.08));
    if (tastaturFokus(this))
        maleFokusRing(p, QRectF(rect()), 12, r.primary);
    Icon::male(p, QRectF(width() / 2.0 - 12, 10, 24, 24), m_symbol, farbe);
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(isChecked() ? QFont::DemiBold : QFont::Normal);
    p.setFont(f);
    p.setPen(farbe);
    p.drawText(QRect(2, 38, width() - 4, 18), Qt::AlignCenter | Qt::TextSingleLine,
               QFontMetrics(f).elidedText(text(), Qt::ElideRight, width() - 4));
    if (isChecked()) {
        // The bar is the text width plus 8, capped at the tab width minus 16. On a 90 px tab, text
        // 50 px wide gives a 58 px bar, and text 80 px wide gives 74.
        const qreal breite = qMin<qreal>(width() - 16, QFontMetrics(f).horizontalAdvance(text()) + 8);
        p.setPen(Qt::NoPen);
        p.setBrush(r.primary);
        p.drawRoundedRect(QRectF(width() / 2.0 - breite / 2, height() - 3, breite, 3), 1.5, 1.5);
    }
}

BueroTabLeiste::BueroTabLeiste(QWidget *parent) : QWidget(parent), m_gruppe(new QButtonGroup(this))
{
    auto *zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);
    m_gruppe->setExclusive(true);
    connect(m_gruppe, &QButtonGroup::idClicked, this, &BueroTabLeiste::gewaehlt);
    setAccessibleName(QStringLiteral("Bereiche"));
}

BueroTabKnopf *BueroTabLeiste::tab(char32_t symbol, const QString &label)
{
    auto *k = new BueroTabKnopf(symbol, label);
    // The id is the count before adding, so tabs are numbered 0, 1, 2 and so on in call order;
    // BueroScreen relies on this to match the stack indices.
    m_gruppe->addButton(k, int(m_gruppe->buttons().size()));
    layout()->addWidget(k);
    // The first tab starts checked, so the group has a selection from the start.
    if (m_gruppe->buttons().size() == 1)
        k->setChecked(true);
    return k;
}

// checkedId is -1 while no button is checked.
int BueroTabLeiste::aktuell() const { return m_gruppe->checkedId(); }

void BueroTabLeiste::setzeAktuell(int index)
{
    // An index with no button gives null, and then nothing changes.
    if (QAbstractButton *k = m_gruppe->button(index))
        k->setChecked(true);
}

int BueroTabLeiste::anzahl() const { return int(m_gruppe->buttons().size()); }

BueroTabKnopf *BueroTabLeiste::knopf(int index) const { return static_cast<BueroTabKnopf *>(m_gruppe->button(index)); }

// Only the 1 px dividing line is painted here; each tab paints itself.
void BueroTabLeiste::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const FarbRollen &r = Thema::i().rollen();
    p.fillRect(QRect(0, height() - 1, width(), 1), r.outlineVariant);
}
