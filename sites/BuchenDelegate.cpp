/*
 * Paints one booking row into the page column given by SeitenSpalte: a 44-pixel part picture, the
 * code chip and name, the availability subtitle, and a stepper of minus, count and plus at the
 * right. The count is read from the model's chosen quantities by part id, and the limit is the
 * part's available stock. editorEvent records which stepper button a left press hit. On release
 * over that same button of the same row it emits mengeGewaehlt with the count moved by one. The
 * model itself is not changed here.
 */
#include "BuchenDelegate.h"

#include "BuchenModell.h"
#include "Icon.h"
#include "KuerzelChip.h"
#include "Schriften.h"
#include "Spalte.h"
#include "TeilBild.h"
#include "Thema.h"
#include "Zustand.h"

#include <QListView>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace {

// knopf is each stepper button's square side; wertBreite is the space between minus and plus where
// the count is drawn.
constexpr int knopf = 40;
constexpr int wertBreite = 34;

} // namespace

BuchenDelegate::BuchenDelegate(const BuchenModell *modell, QListView *liste)
    : QStyledItemDelegate(liste), m_modell(modell), m_liste(liste)
{
}

// Width 1 leaves the width to the list; every row has the same height.
QSize BuchenDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const { return {1, hoehe}; }

QRect BuchenDelegate::_spalte(const QRect &zeile) const { return SeitenSpalte::inZeile(m_liste, zeile); }

QRect BuchenDelegate::plusFeld(const QRect &zeile) const
{
    const QRect s = _spalte(zeile);
    // Plus ends 5 pixels past the column's right edge and sits centred, shifted down 1: with
    // column right 400 and centre y 36 it is {365, 17, 40, 40}.
    return {s.right() + 5 - knopf, s.center().y() - knopf / 2 + 1, knopf, knopf};
}

QRect BuchenDelegate::minusFeld(const QRect &zeile) const
{
    const QRect plus = plusFeld(zeile);
    // With plus at left 365, minus starts at 365 − 34 − 40 = 291 and the count fills x 331 to 364
    // between them.
    return {plus.left() - wertBreite - knopf, plus.top(), knopf, knopf};
}

void BuchenDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const FarbRollen &r = Thema::i().rollen();
    const TeilMitBestand &t = m_modell->teil(index.row());
    // A part without an id is looked up as id 0, here and in editorEvent.
    const int menge = m_modell->menge(t.teil.id.value_or(0));
    const qint64 max = t.verfuegbar();
    const QRect s = _spalte(option.rect);
    // The row's states reach a little past the column, so the picture does not touch their edge.
    const QRect zustand = s.adjusted(-8, 0, 8, 0);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    if (option.state & QStyle::State_MouseOver)
        p->fillRect(zustand, mitDeckkraft(r.onSurface, 0.04));
    if ((option.state & QStyle::State_HasFocus) && tastaturFokus(m_liste)) {
        p->setPen(QPen(r.primary, 2));
        p->setBrush(Qt::NoBrush);
        p->drawRoundedRect(QRectF(zustand).adjusted(2, 2, -2, -2), 12, 12);
    }

    TeilBild::male(*p, QRectF(s.left(), s.center().y() - 22 + 0.5, 44, 44), 12, t.teil);

    const QRect minus = minusFeld(option.rect);
    const QRect plus = plusFeld(option.rect);
    // Text starts 16 pixels right of the 44-pixel picture and ends 8 pixels before minus.
    const int x = s.left() + 44 + 16;
    const int breite = minus.left() - 8 - x;

    // Title: the code chip, then the name on one line.
    const QSize chip = KuerzelChip::groesse(t.teil.kuerzel, false, breite);
    const QFont name = Schriften::inPixeln(15, QFont::DemiBold);
    const QFont unter = Schriften::inPixeln(13);
    const int h1 = qMax(chip.height(), QFontMetrics(name).height());
    const int h2 = QFontMetrics(unter).height();
    // The title line (the taller of chip and name) and the subtitle, 3 pixels apart, are centred
    // together on the column.
    const int oben = s.center().y() - (h1 + 3 + h2) / 2;
    // A chip wider than the text space is left out rather than drawn clipped.
    if (chip.width() <= breite)
        KuerzelChip::male(*p, QPointF(x, oben + (h1 - chip.height()) / 2.0), t.teil.kuerzel, false, breite);
    const int nameLinks = x + chip.width() + 8;
    // The name is drawn only when more than 8 pixels remain after the chip and its 8-pixel gap.
    if (breite - chip.width() - 8 > 8) {
        p->setFont(name);
        p->setPen(r.onSurface);
        p->drawText(QRect(nameLinks, oben, x + breite - nameLinks, h1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    QFontMetrics(name).elidedText(t.teil.name, Qt::ElideRight, x + breite - nameLinks));
    }
    p->setFont(unter);
    p->setPen(r.onSurfaceVariant);
    p->drawText(QRect(x, oben + h1 + 3, breite, h2), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                QFontMetrics(unter).elidedText(BuchenModell::untertitel(t), Qt::ElideRight, breite));

    // The stepper: minus, the value, plus; a button that cannot act is faded.
    const QColor aus = mitDeckkraft(r.onSurface, 0.38);
    // Minus fades at 0 and plus once the count reaches the available stock, the same bounds
    // editorEvent keeps.
    Icon::male(*p, QRectF(minus).adjusted(8, 8, -8, -8), Icon::removeCircleOutline, menge >= 1 ? r.onSurfaceVariant : aus);
    Icon::male(*p, QRectF(plus).adjusted(8, 8, -8, -8), Icon::addCircleOutline, menge < max ? r.onSurfaceVariant : aus);
    p->setFont(Schriften::inPixeln(16, QFont::Black));
    p->setPen(menge >= 1 ? r.primary : r.onSurface);
    p->drawText(QRect(minus.right() + 1, minus.top(), wertBreite, knopf), Qt::AlignCenter, QString::number(menge));
    p->restore();
}

bool BuchenDelegate::editorEvent(QEvent *ereignis, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    const auto typ = ereignis->type();
    if (typ != QEvent::MouseButtonPress && typ != QEvent::MouseButtonDblClick && typ != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(ereignis, model, option, index);
    auto *maus = static_cast<QMouseEvent *>(ereignis);
    // Other buttons are left unhandled.
    if (maus->button() != Qt::LeftButton)
        return false;
    const QPoint punkt = maus->position().toPoint();
    const int knopfHier = minusFeld(option.rect).contains(punkt) ? -1 : plusFeld(option.rect).contains(punkt) ? 1 : 0;
    // Press and double click only record the row and the button, answering whether a button was
    // hit.
    if (typ != QEvent::MouseButtonRelease) {
        m_gedrueckt = index;
        m_gedruecktKnopf = knopfHier;
        return knopfHier != 0;
    }
    // A press that became a drag ends outside every button.
    const bool wirkt = knopfHier != 0 && knopfHier == m_gedruecktKnopf && m_gedrueckt == index;
    m_gedrueckt = QPersistentModelIndex();
    m_gedruecktKnopf = 0;
    if (!wirkt)
        return false;
    const TeilMitBestand &t = m_modell->teil(index.row());
    const int menge = m_modell->menge(t.teil.id.value_or(0));
    const int neu = menge + knopfHier;
    // Steps out of range are swallowed without a signal: minus at 0 would give −1, and plus with 3
    // chosen of 3 available gives nothing.
    if (neu < 0 || (knopfHier > 0 && menge >= t.verfuegbar()))
        return true;
    emit mengeGewaehlt(t.teil.id.value_or(0), neu);
    return true;
}
