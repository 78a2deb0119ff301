/*
 * Builds the sheet's surface as a column: a painted grab handle above a content layout, into which
 * eintrag adds tappable rows. Each row keeps its position in adding order, and a click on it
 * stores that position as the chosen index and accepts the sheet. _flaecheIn places the surface
 * centred on the bottom edge of the given area. It is at most 640 wide and at most nine tenths of
 * the area high.
 */
#include "BottomSheet.h"

#include "Icon.h"
#include "Thema.h"
#include "Zustand.h"

#include <QAbstractButton>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// A strip 36 high showing a 32 by 4 rounded bar, centred 16 below its top, in the variant text
// colour at 40% opacity.
class Griff : public QWidget
{
public:
    Griff() { setFixedHeight(36); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(mitDeckkraft(Thema::i().rollen().onSurfaceVariant, 0.4));
        p.drawRoundedRect(QRectF(width() / 2.0 - 16, 16, 32, 4), 2, 2);
    }
};

// A list row of a sheet: leading symbol and one line of text, 56 high.
class Eintrag : public QAbstractButton
{
public:
    // The text also serves as the accessible name, since the row paints its text itself.
    Eintrag(char32_t glyph, const QString &text) : m_glyph(glyph)
    {
        setText(text);
        setAccessibleName(text);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAttribute(Qt::WA_Hover);
    }

    QSize sizeHint() const override
    {
        // Left margin 16, icon 24, gap 16, the text, end margin 24: a text 100 wide asks for 180.
        return {16 + 24 + 16 + fontMetrics().horizontalAdvance(text()) + 24, 56};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const FarbRollen &r = Thema::i().rollen();
        // Pressed is checked first, so a held row shows the stronger 12% overlay instead of the 8%
        // hover.
        if (isDown())
            p.fillRect(rect(), mitDeckkraft(r.onSurface, 0.12));
        else if (underMouse())
            p.fillRect(rect(), mitDeckkraft(r.onSurface, 0.08));
        if (tastaturFokus(this))
            maleFokusRing(p, QRectF(rect()).adjusted(4, 0, -4, 0), 12, r.primary);
        Icon::male(p, QRectF(16, (height() - 24) / 2.0, 24, 24), m_glyph, r.onSurfaceVariant);
        QFont f = font();
        f.setPixelSize(16);
        p.setFont(f);
        p.setPen(r.onSurface);
        // The text is elided to the width minus 72, which is the 56 before the text plus the 16
        // after it.
        p.drawText(rect().adjusted(16 + 24 + 16, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   fontMetrics().elidedText(text(), Qt::ElideRight, width() - 72));
    }

private:
    char32_t m_glyph;
};

} // namespace

BottomSheet::BottomSheet(QWidget *kontext) : Ueberlagerung(kontext)
{
    _setzeEcken(28, true);
    auto *spalte = new QVBoxLayout(flaeche());
    spalte->setContentsMargins(0, 0, 0, 16);
    spalte->setSpacing(0);
    spalte->addWidget(new Griff);
    m_inhalt = new QVBoxLayout;
    m_inhalt->setContentsMargins(0, 0, 0, 0);
    m_inhalt->setSpacing(0);
    spalte->addLayout(m_inhalt);
}

QAbstractButton *BottomSheet::eintrag(char32_t glyph, const QString &text)
{
    auto *e = new Eintrag(glyph, text);
    // The index is captured by value before the counter moves on, so the first entry is 0, the
    // second 1.
    const int index = m_eintraege++;
    m_inhalt->addWidget(e);
    connect(e, &QAbstractButton::clicked, this, [this, index] {
        m_gewaehlt = index;
        accept();
    });
    return e;
}

QRect BottomSheet::_flaecheIn(const QRect &bereich) const
{
    const int breite = qMin(640, bereich.width());
    // A text that wraps (a long file name) is as high as it wraps at the sheet's width.
    const QWidget *f = flaeche();
    const int noetig = f->hasHeightForWidth() ? f->heightForWidth(breite) : f->sizeHint().height();
    // An area 800 high caps the sheet at 720, however much its content asks for.
    const int hoehe = qMin(noetig, bereich.height() * 9 / 10);
    // QRect's right and bottom are inclusive, hence the +1. In an area 1000 wide from 0, the
    // centre is 499 and the left edge 180, leaving 180 on each side. The sheet's bottom row lands
    // on the area's bottom row.
    return QRect(bereich.center().x() - breite / 2 + 1, bereich.bottom() - hoehe + 1, breite, hoehe);
}
