/*
 * Draws a row that toggles as a whole. The title and subtitle wrap in the space left of a
 * pill-shaped switch, and a click anywhere flips the checked state that QAbstractButton keeps.
 * heightForWidth and paintEvent measure the text with the same two fonts and the same width from
 * _textBreite, so the painted block fits the height the layout granted. focusInEvent records
 * whether focus came from the keyboard, and paintEvent reads that flag to decide on the hover tint
 * and the focus ring.
 */
#include "SchalterZeile.h"

#include "Thema.h"

#include <QFocusEvent>
#include <QPainter>

namespace {
// The track size is used both for drawing and in _textBreite, where it is subtracted from the room
// left for text.
constexpr int spurBreite = 52;
constexpr int spurHoehe = 32;
} // namespace

SchalterZeile::SchalterZeile(const QString &titel, const QString &untertitel, QWidget *parent)
    : QAbstractButton(parent), m_untertitel(untertitel)
{
    setText(titel);
    setAccessibleDescription(untertitel);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    QSizePolicy politik(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // With height-for-width enabled, layouts ask heightForWidth, so a narrower row grows taller
    // when its text wraps onto more lines.
    politik.setHeightForWidth(true);
    setSizePolicy(politik);
}

QFont SchalterZeile::_titelSchrift() const
{
    QFont f = font();
    f.setPixelSize(16);
    return f;
}

QFont SchalterZeile::_untertitelSchrift() const
{
    QFont f = font();
    f.setPixelSize(14);
    return f;
}

// Subtracts the left margin 16, the gap 16, the track 52 and the right margin 16, which is 100 in
// all: a 320-wide row leaves 220 for text. The floor of 40 keeps the measurement meaningful on
// very narrow rows.
int SchalterZeile::_textBreite(int breite) const { return std::max(40, breite - 16 - 16 - spurBreite - 16); }

int SchalterZeile::heightForWidth(int breite) const
{
    const int w = _textBreite(breite);
    // The height of 10000 only bounds the measuring rectangle, so the wrapped height is never cut
    // short.
    const int titel = QFontMetrics(_titelSchrift()).boundingRect(0, 0, w, 10000, Qt::TextWordWrap, text()).height();
    const int unter =
        QFontMetrics(_untertitelSchrift()).boundingRect(0, 0, w, 10000, Qt::TextWordWrap, m_untertitel).height();
    // Adds 14 of padding above and below and a gap of 2, with a minimum of 72. Example: a title of
    // 20 and a subtitle of 17 give 14+20+2+17+14 = 67, so the row gets 72.
    return std::max(72, 14 + titel + 2 + unter + 14);
}

// Asks for the height that the text needs at a width of 320.
QSize SchalterZeile::sizeHint() const { return {320, heightForWidth(320)}; }

void SchalterZeile::focusInEvent(QFocusEvent *event)
{
    // Only focus reached by keyboard is marked; the focus a window gives its first control is not.
    m_tastaturFokus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

void SchalterZeile::paintEvent(QPaintEvent *)
{
    const FarbRollen &f = Thema::i().rollen();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || (hasFocus() && m_tastaturFokus)) {
        p.setPen(Qt::NoPen);
        p.setBrush(mitDeckkraft(f.onSurface, 0.06));
        p.drawRoundedRect(rect(), 16, 16);
    }

    const int w = _textBreite(width());
    const int titelHoehe =
        QFontMetrics(_titelSchrift()).boundingRect(0, 0, w, 10000, Qt::TextWordWrap, text()).height();
    const int unterHoehe =
        QFontMetrics(_untertitelSchrift()).boundingRect(0, 0, w, 10000, Qt::TextWordWrap, m_untertitel).height();
    // Centres the text block vertically. Example: with a height of 72 and text heights 20 and 17,
    // the top is (72-20-2-17)/2 = 16.
    const int oben = (height() - titelHoehe - 2 - unterHoehe) / 2;
    p.setFont(_titelSchrift());
    p.setPen(f.onSurface);
    p.drawText(QRect(16, oben, w, titelHoehe), Qt::TextWordWrap, text());
    p.setFont(_untertitelSchrift());
    p.setPen(f.onSurfaceVariant);
    p.drawText(QRect(16, oben + titelHoehe + 2, w, unterHoehe), Qt::TextWordWrap, m_untertitel);

    // The switch: filled track and a large light thumb when on, outlined track and a small thumb when off.
    const QRectF spur(width() - 16 - spurBreite, (height() - spurHoehe) / 2.0, spurBreite, spurHoehe);
    const bool an = isChecked();
    if (an) {
        p.setPen(Qt::NoPen);
        p.setBrush(f.primary);
    } else {
        p.setPen(QPen(f.outline, 2));
        p.setBrush(f.surfaceContainerHighest);
    }
    // The off track is inset by 1, so its 2-pixel pen, which is centred on the edge, keeps the
    // same outer bounds as the filled on track.
    p.drawRoundedRect(an ? spur : spur.adjusted(1, 1, -1, -1), spurHoehe / 2.0, spurHoehe / 2.0);
    const qreal daumen = an ? 24 : 16;
    // The thumb's centre sits half the track height in from the active end, 16 here, so both thumb
    // sizes are centred in the rounded end.
    const qreal mitteX = an ? spur.right() - spurHoehe / 2.0 : spur.left() + spurHoehe / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(an ? f.onPrimary : f.outline);
    p.drawEllipse(QPointF(mitteX, spur.center().y()), daumen / 2, daumen / 2);
    if (hasFocus() && m_tastaturFokus) {
        p.setPen(QPen(f.primary, 2));
        p.setBrush(Qt::NoBrush);
        // The ring sits 3 pixels outside the track, and its radius grows by 3 so that it stays
        // concentric with the track's rounded ends.
        p.drawRoundedRect(spur.adjusted(-3, -3, 3, 3), spurHoehe / 2.0 + 3, spurHoehe / 2.0 + 3);
    }
}
