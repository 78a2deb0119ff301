/*
 * Builds a centred dialog whose rows are hand-painted checkable buttons, one per colour choice.
 * option() adds a row and wires its click to emit gewaehlt with that row's value and then accept
 * the dialog, so listeners run before it closes. presets() adds one row per theme colour scheme
 * and ticks the one whose seed equals the given value. Each row paints a hover or pressed tint, a
 * focus ring, a colour circle or a symbol, the elided name, and a check mark for the current row.
 */
#include "FarbWahlDialog.h"

#include "Bedienzugang.h"
#include "Icon.h"
#include "Thema.h"
#include "Zustand.h"

#include <QAbstractButton>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// A single row: it keeps the ARGB value for its circle, whether it is the current choice, and an
// optional symbol that takes the circle's place when non-zero.
class Option : public QAbstractButton
{
public:
    Option(const QString &name, quint32 wert, bool aktuell, char32_t symbol)
        : m_wert(wert), m_aktuell(aktuell), m_symbol(symbol)
    {
        setText(name);
        setAccessibleName(name);
        // One of several; the current one is the checked one.
        setCheckable(true);
        setChecked(aktuell);
        Zugang::alsEinzelwahl(this);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        // Rows stretch across the dialog's width but keep the fixed 48 px height from sizeHint.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override { return {280, 48}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const FarbRollen &r = Thema::i().rollen();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || isDown()) {
            p.setPen(Qt::NoPen);
            // Pressed is drawn darker than hovered: 12 % of the text colour against 8 %.
            p.setBrush(mitDeckkraft(r.onSurface, isDown() ? 0.12 : 0.08));
            p.drawRoundedRect(QRectF(rect()), 12, 12);
        }
        if (tastaturFokus(this))
            maleFokusRing(p, QRectF(rect()), 12, r.onSurface);
        const qreal mitte = height() / 2.0;
        if (m_symbol) {
            Icon::male(p, QRectF(8, mitte - 12, 24, 24), m_symbol, r.onSurfaceVariant);
        } else {
            p.setPen(QPen(mitDeckkraft(r.outline, 0.4), 1));
            // The value is read as ARGB, so a translucent colour shows the background through the
            // circle.
            p.setBrush(QColor::fromRgba(m_wert));
            p.drawEllipse(QPointF(20, mitte), 12, 12);
        }
        p.setPen(r.onSurface);
        QFont f = font();
        f.setPixelSize(16);
        p.setFont(f);
        // The text lies between the left slot (8 margin + 24 icon + 12 gap = 44) and a right slot
        // kept for the check mark (8 + 24 + 8 = 40). At the hinted width of 280 this leaves 196
        // px, and longer names end in an ellipsis.
        const QRect textFeld(8 + 24 + 12, 0, width() - (8 + 24 + 12) - (8 + 24 + 8), height());
        p.drawText(textFeld, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(f).elidedText(text(), Qt::ElideRight, textFeld.width()));
        if (m_aktuell)
            Icon::male(p, QRectF(width() - 8 - 24, mitte - 12, 24, 24), Icon::check, r.primary);
    }

private:
    quint32 m_wert;
    bool m_aktuell;
    char32_t m_symbol;
};

} // namespace

FarbWahlDialog::FarbWahlDialog(QWidget *kontext, const QString &titel) : ZentrierterDialog(kontext, titel, 400)
{
    // No spacing, so rows sit flush and their own 48 px height sets the rhythm.
    inhalt()->setSpacing(0);
}

void FarbWahlDialog::option(const QString &name, quint32 wert, bool aktuell, char32_t symbol)
{
    auto *o = new Option(name, wert, aktuell, symbol);
    inhalt()->addWidget(o);
    // The value is captured by copy, so no lookup of the row is needed. emit comes before
    // accept(), so handlers of gewaehlt run while the dialog is still open.
    connect(o, &QAbstractButton::clicked, this, [this, wert] {
        emit gewaehlt(wert);
        accept();
    });
}

void FarbWahlDialog::presets(quint32 aktuell)
{
    // A preset is ticked only when its seed, cast to 32 bits, equals aktuell exactly. No symbol is
    // passed, so every preset row shows its colour circle.
    for (const Farbschema &s : farbschemata())
        option(s.name, quint32(s.seed), quint32(s.seed) == aktuell);
}
