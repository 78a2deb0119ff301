/*
 * Paints each employee row as a 72 px card with 4 px of room above and below. `karte` derives the
 * card from the row rect and the page column, and both painting and hit testing use it. `sizeHint`
 * gives the last row extra room at the bottom. `editorEvent` turns a left release on a card into
 * `geoeffnet` with the employee's id.
 */
#include "MitarbeiterZeileDelegate.h"

#include "Initiale.h"
#include "ListenKarte.h"
#include "MitarbeiterModell.h"
#include "Spalte.h"
#include "Thema.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kartenHoehe = 72;
constexpr int abstand = 4;
} // namespace

QRect MitarbeiterZeileDelegate::karte(const QWidget *liste, const QRect &zeile)
{
    const QRect spalte = SeitenSpalte::inZeile(liste, zeile);
    // The card takes its horizontal extent from the page column and starts 4 px below the row's
    // top.
    return QRect(spalte.left(), zeile.top() + abstand, spalte.width(), kartenHoehe);
}

QSize MitarbeiterZeileDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const bool letzte = index.row() == index.model()->rowCount() - 1;
    // An ordinary row is 72 + 2·4 = 80 px high. The last row is 80 + 88 = 168 px.
    return {200, kartenHoehe + 2 * abstand + (letzte ? platzUnten : 0)};
}

void MitarbeiterZeileDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const FarbRollen &r = Thema::i().rollen();
    const QRect k = karte(option.widget, option.rect);
    maleListenKarte(*p, k, option.state);
    const bool aktiv = index.data(MitarbeiterModell::AktivRolle).toBool();
    const QString name = index.data(Qt::DisplayRole).toString();
    // The 40 px badge sits 16 px from the card's left edge, vertically centred. An inactive
    // employee gets the muted colours.
    maleInitiale(*p, QRectF(k.left() + 16, k.center().y() - 20, 40, 40), name,
                 aktiv ? r.primaryContainer : r.surfaceContainerHighest,
                 aktiv ? r.onPrimaryContainer : r.onSurfaceVariant);

    p->save();
    // The text starts after the badge, at 16 + 40 + 16 = 72 px into the card, and leaves 16 px
    // free on the right.
    const int links = k.left() + 16 + 40 + 16;
    const int breite = k.right() - 16 - links;
    QFont titel = option.font;
    titel.setPixelSize(16);
    titel.setWeight(QFont::DemiBold);
    QFont klein = option.font;
    klein.setPixelSize(14);
    const QFontMetrics ft(titel), fk(klein);
    // Name and wage line, with 2 px between them, are centred together as one block on the card's
    // middle.
    const int oben = k.center().y() - (ft.height() + 2 + fk.height()) / 2;
    p->setFont(titel);
    p->setPen(r.onSurface);
    p->drawText(QRect(links, oben, breite, ft.height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                ft.elidedText(name, Qt::ElideRight, breite));
    p->setFont(klein);
    p->setPen(r.onSurfaceVariant);
    p->drawText(QRect(links, oben + ft.height() + 2, breite, fk.height()),
                Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                fk.elidedText(index.data(MitarbeiterModell::UnterzeileRolle).toString(), Qt::ElideRight, breite));
    p->restore();
}

bool MitarbeiterZeileDelegate::editorEvent(QEvent *ereignis, QAbstractItemModel *, const QStyleOptionViewItem &option,
                                           const QModelIndex &index)
{
    if (ereignis->type() != QEvent::MouseButtonRelease)
        return false;
    auto *maus = static_cast<QMouseEvent *>(ereignis);
    // Clicks in the gaps between cards or beside the column return false, which leaves them to the
    // view.
    if (maus->button() != Qt::LeftButton || !karte(option.widget, option.rect).contains(maus->position().toPoint()))
        return false;
    emit geoeffnet(index.data(MitarbeiterModell::IdRolle).toLongLong());
    // Returning true consumes the release after `geoeffnet` is emitted.
    return true;
}
