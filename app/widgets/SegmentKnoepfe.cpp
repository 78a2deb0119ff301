/*
 * Builds a row of segmented buttons. Each text becomes a private Segment, added to one
 * QButtonGroup under its index; the group is exclusive unless mehrfach. A segment knows only
 * whether it is first or last, and paints its own piece of the shared outline along with its fill,
 * state layer, icon and elided text. The group's idClicked is passed on as gewaehlt, and the other
 * calls read or set checked state through the group by index.
 */
#include "SegmentKnoepfe.h"

#include "Icon.h"
#include "Schriften.h"
#include "Thema.h"
#include "Zustand.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace {

class Segment : public QAbstractButton
{
public:
    Segment(const QString &text, bool erstes, bool letztes) : m_erstes(erstes), m_letztes(letztes)
    {
        setText(text);
        setAccessibleName(text);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFont(Schriften::beschriftung(font()));
    }

    void setzeSymbol(char32_t symbol)
    {
        m_symbol = symbol;
        update();
    }

    // Padding 12, icon 18, gap 8, the text, then padding 12: a 40-pixel text gives a width of 90.
    // Room for the icon is counted even when there is no symbol, so the check mark added on
    // selection does not change the size.
    QSize sizeHint() const override { return {12 + 18 + 8 + fontMetrics().horizontalAdvance(text()) + 12, 40}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const FarbRollen &r = Thema::i().rollen();
        const bool an = isChecked();
        // Each segment draws its share of the common outline; inner edges are drawn by the left one.
        const QRectF feld = QRectF(rect()).adjusted(0.5, 0.5, m_letztes ? -0.5 : 0.5, -0.5);
        const qreal radius = feld.height() / 2;
        QPainterPath form;
        form.setFillRule(Qt::WindingFill);
        form.addRoundedRect(feld, m_erstes || m_letztes ? radius : 0, m_erstes || m_letztes ? radius : 0);
        // An end segment starts as a fully rounded rect, and a plain rectangle over its inner half
        // squares that side off; middle segments get radius 0. Winding fill and simplified() merge
        // the shapes into one contour, so no seam is stroked.
        if (!m_erstes)
            form.addRect(feld.adjusted(0, 0, -feld.width() / 2, 0));
        if (!m_letztes)
            form.addRect(feld.adjusted(feld.width() / 2, 0, 0, 0));
        form = form.simplified();
        QColor vorder = an ? r.onSecondaryContainer : r.onSurface;
        if (an)
            p.fillPath(form, r.secondaryContainer);
        if (isDown())
            p.fillPath(form, mitDeckkraft(vorder, 0.12));
        else if (underMouse())
            p.fillPath(form, mitDeckkraft(vorder, 0.08));
        // This is set after the state layers, so a disabled selected segment keeps its container
        // fill but greys its text and icon.
        if (!isEnabled())
            vorder = mitDeckkraft(r.onSurface, 0.38);
        p.setPen(QPen(r.outline, 1));
        p.drawPath(form);
        if (tastaturFokus(this)) {
            p.save();
            p.setClipPath(form);
            maleFokusRing(p, feld, radius, an ? r.onSecondaryContainer : r.primary, 1);
            p.restore();
        }

        const int textBreite = fontMetrics().horizontalAdvance(text());
        // A selected segment shows the check mark in place of its symbol.
        const char32_t vorne = an ? Icon::check : m_symbol;
        // Icon, gap and text are centred as one group; drawText then elides the text to the width
        // from x, less 8.
        const qreal gesamt = (vorne ? 18 + 8 : 0) + textBreite;
        qreal x = (width() - gesamt) / 2;
        if (vorne) {
            Icon::male(p, QRectF(x, (height() - 18) / 2.0, 18, 18), vorne, vorder);
            x += 18 + 8;
        }
        p.setFont(font());
        p.setPen(vorder);
        p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   fontMetrics().elidedText(text(), Qt::ElideRight, int(width() - x - 8)));
    }

private:
    bool m_erstes;
    bool m_letztes;
    char32_t m_symbol = 0;
};

} // namespace

SegmentKnoepfe::SegmentKnoepfe(const QStringList &segmente, bool mehrfach, QWidget *parent)
    : QWidget(parent), m_gruppe(new QButtonGroup(this))
{
    m_gruppe->setExclusive(!mehrfach);
    auto *zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);
    for (int i = 0; i < segmente.size(); ++i) {
        auto *s = new Segment(segmente[i], i == 0, i == segmente.size() - 1);
        m_gruppe->addButton(s, i);
        zeile->addWidget(s);
    }
    connect(m_gruppe, &QButtonGroup::idClicked, this, &SegmentKnoepfe::gewaehlt);
}

int SegmentKnoepfe::auswahl() const { return m_gruppe->checkedId(); }

QList<int> SegmentKnoepfe::auswahlen() const
{
    QList<int> ids;
    for (QAbstractButton *b : m_gruppe->buttons())
        if (b->isChecked())
            ids << m_gruppe->id(b);
    // Sorted, so the ids come in ascending order whatever order buttons() gives; the list is empty
    // when nothing is checked.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void SegmentKnoepfe::setzeAuswahl(int index)
{
    // An unknown index is ignored. setChecked does not emit idClicked, so gewaehlt is not sent for
    // a selection set here.
    if (QAbstractButton *b = m_gruppe->button(index))
        b->setChecked(true);
}

QAbstractButton *SegmentKnoepfe::segment(int index) const { return m_gruppe->button(index); }

void SegmentKnoepfe::setzeSymbol(int index, char32_t symbol)
{
    // The cast holds because the constructor puts only Segments into the group; an unknown index
    // gives null, and nothing happens.
    if (auto *s = static_cast<Segment *>(m_gruppe->button(index)))
        s->setzeSymbol(symbol);
}
