/*
 * Paints each customer row as a card and turns clicks on it into a call or a request to open the
 * customer. All geometry comes from the static karte and anrufKnopf, which paint, editorEvent and
 * helpEvent share, so the drawn and the clickable areas match. A card is 56 pixels high without an
 * address and 72 with one.
 */
#include "KundeZeileDelegate.h"

#include "Icon.h"
#include "Initiale.h"
#include "Knoepfe.h"
#include "ExterneLinks.h"
#include "KundenModell.h"
#include "ListenKarte.h"
#include "Spalte.h"
#include "Thema.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;

namespace {

// Gap above and below each card within its row.
constexpr int abstand = 4;

int kartenHoehe(const QModelIndex &index)
{
    return index.data(KundenModell::AdresseRolle).toString().isEmpty() ? 56 : 72;
}

bool istLetzte(const QModelIndex &index) { return index.row() == index.model()->rowCount() - 1; }

} // namespace

QRect KundeZeileDelegate::karte(const QWidget *liste, const QRect &zeile, const QModelIndex &index)
{
    const QRect spalte = SeitenSpalte::inZeile(liste, zeile);
    return QRect(spalte.left(), zeile.top() + abstand, spalte.width(), kartenHoehe(index));
}

// A null rect when there is no telephone number; it contains no point, so clicks and tooltips fall
// through. Otherwise a 40-pixel square 8 from the card's right edge, centred vertically.
QRect KundeZeileDelegate::anrufKnopf(const QWidget *liste, const QRect &zeile, const QModelIndex &index)
{
    if (index.data(KundenModell::TelefonRolle).toString().isEmpty())
        return {};
    const QRect k = karte(liste, zeile, index);
    return QRect(k.right() - 8 - 40, k.center().y() - 20, 40, 40);
}

QSize KundeZeileDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    // Example: the last row with an address is 72 + 2·4 + 88 = 168 high, and any other row with an
    // address is 80.
    return {200, kartenHoehe(index) + 2 * abstand + (istLetzte(index) ? platzUnten : 0)};
}

void KundeZeileDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const FarbRollen &r = Thema::i().rollen();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect k = karte(option.widget, option.rect, index);
    maleListenKarte(*p, k, option.state);

    const QString name = index.data(Qt::DisplayRole).toString();
    maleInitiale(*p, QRectF(k.left() + 16, k.center().y() - 20, 40, 40), name, r.primaryContainer, r.onPrimaryContainer);

    const QRect knopf = anrufKnopf(option.widget, option.rect, index);
    // Text starts after the 40-pixel badge with 16 on each side, 72 from the card's left. It ends
    // 16 before the card's edge, or 8 before the call button.
    const int textLinks = k.left() + 16 + 40 + 16;
    const int textRechts = knopf.isNull() ? k.right() - 16 : knopf.left() - 8;
    const int breite = textRechts - textLinks;
    const QString adresse = index.data(KundenModell::AdresseRolle).toString();

    QFont titel = option.font;
    titel.setPixelSize(16);
    titel.setWeight(QFont::DemiBold);
    QFont klein = option.font;
    klein.setPixelSize(14);
    const QFontMetrics ft(titel), fk(klein);
    // Without an address the name is centred alone. With one, name and address form a block 2
    // pixels apart that is centred as a whole.
    if (adresse.isEmpty()) {
        p->setFont(titel);
        p->setPen(r.onSurface);
        p->drawText(QRect(textLinks, k.top(), breite, k.height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                    ft.elidedText(name, Qt::ElideRight, breite));
    } else {
        const int hoehe = ft.height() + 2 + fk.height();
        const int oben = k.center().y() - hoehe / 2;
        p->setFont(titel);
        p->setPen(r.onSurface);
        p->drawText(QRect(textLinks, oben, breite, ft.height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                    ft.elidedText(name, Qt::ElideRight, breite));
        p->setFont(klein);
        p->setPen(r.onSurfaceVariant);
        p->drawText(QRect(textLinks, oben + ft.height() + 2, breite, fk.height()),
                    Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, fk.elidedText(adresse, Qt::ElideRight, breite));
    }
    if (!knopf.isNull())
        Icon::male(*p, QRectF(knopf).adjusted(8, 8, -8, -8), u"call"_s, r.primary);
    p->restore();
}

bool KundeZeileDelegate::editorEvent(QEvent *ereignis, QAbstractItemModel *, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    // Only a left button release counts. A release in the gap or margin outside the card goes back
    // to the view.
    if (ereignis->type() != QEvent::MouseButtonRelease)
        return false;
    auto *maus = static_cast<QMouseEvent *>(ereignis);
    if (maus->button() != Qt::LeftButton)
        return false;
    const QPoint pos = maus->position().toPoint();
    if (!karte(option.widget, option.rect, index).contains(pos))
        return false;
    if (anrufKnopf(option.widget, option.rect, index).contains(pos))
        oeffneLink(telLink(index.data(KundenModell::TelefonRolle).toString()));
    else
        emit geoeffnet(index.data(KundenModell::IdRolle).toLongLong());
    // Returning true consumes the click, so the view does not handle it further.
    return true;
}

bool KundeZeileDelegate::helpEvent(QHelpEvent *ereignis, QAbstractItemView *ansicht, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    // The tooltip carries the button's rect, so it closes when the pointer leaves the button.
    if (ereignis->type() == QEvent::ToolTip && anrufKnopf(option.widget, option.rect, index).contains(ereignis->pos())) {
        QToolTip::showText(ereignis->globalPos(),
                           Knoepfe::tippAlsHtml(u"Anrufen: "_s + index.data(KundenModell::TelefonRolle).toString()),
                           ansicht->viewport(), anrufKnopf(option.widget, option.rect, index));
        return true;
    }
    return QStyledItemDelegate::helpEvent(ereignis, ansicht, option, index);
}
