/*
 * Shows the parts on a site as painted cards in a list view. BaustellenTeileModell holds the parts
 * and whether the site is active, TeilDelegate paints each row through TeilAufBaustelleZeile and
 * answers tooltips, and the view tracks the row whose return button the pointer is over and where
 * a click was let go. A click, Enter or the row menu of ZeilenBedienung all end in _tue, which
 * emits oeffnen with the part's id or zurueckbuchen with the part. The return button, its hover
 * and its action exist only while the model says the site is active.
 */
#include "BaustellenTeileListe.h"

#include "Knoepfe.h"
#include "TeilAufBaustelleZeile.h"
#include "ZeilenBedienung.h"

#include <QAbstractListModel>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;

namespace {

// Action key of the return button; an empty string stands for opening the part.
const QString zurueck = u"zurueck"_s;
// The part's id, which ZeilenBedienung is given for its rows.
constexpr int teilIdRolle = Qt::UserRole + 1;

} // namespace

class BaustellenTeileModell : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    bool setze(bool aktiv, const QList<BaustellenTeil> &teile)
    {
        // Unchanged parts and state reset nothing and return false, so the view keeps its focus,
        // selection and scroll; any change resets the whole model.
        if (aktiv == m_aktiv && teile == m_teile)
            return false;
        beginResetModel();
        m_aktiv = aktiv;
        m_teile = teile;
        endResetModel();
        return true;
    }

    bool aktiv() const { return m_aktiv; }
    const QList<BaustellenTeil> &teile() const { return m_teile; }
    const BaustellenTeil &teil(int zeile) const { return m_teile[zeile]; }

    // A flat list: no index has children.
    int rowCount(const QModelIndex &eltern = {}) const override { return eltern.isValid() ? 0 : int(m_teile.size()); }

    QVariant data(const QModelIndex &index, int rolle) const override
    {
        // A row past the end, for example from an index older than the last reset, gives nothing.
        if (!index.isValid() || index.row() >= m_teile.size())
            return {};
        const BaustellenTeil &t = m_teile[index.row()];
        switch (rolle) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            // The view's text and the screen reader's text are the same read-aloud sentence of the
            // part.
            return TeilAufBaustelleZeile::vorgelesen(t);
        case teilIdRolle:
            return t.teil.id.value_or(0);
        default:
            return {};
        }
    }

private:
    bool m_aktiv = false;
    QList<BaustellenTeil> m_teile;
};

namespace {

class TeilDelegate : public QStyledItemDelegate
{
public:
    TeilDelegate(const BaustellenTeileModell *modell, BaustellenTeileListe *liste)
        : QStyledItemDelegate(liste), m_modell(modell), m_liste(liste)
    {
    }

    // Each row is a card followed by a gap at its bottom; the card is the row without that gap.
    static QRect karte(const QRect &zeile)
    {
        return zeile.adjusted(0, 0, 0, -TeilAufBaustelleZeile::luecke);
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // The row's height is the card's height plus the gap that karte cuts off again.
        return {1, TeilAufBaustelleZeile::hoehe + TeilAufBaustelleZeile::luecke};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyle::State zustand = option.state;
        // The focus look is drawn only when the focus came from the keyboard and the list has it,
        // not after a mouse click.
        if (m_liste->window()->testAttribute(Qt::WA_KeyboardFocusChange) && m_liste->hasFocus())
            zustand |= QStyle::State_KeyboardFocusChange;
        TeilAufBaustelleZeile::male(*p, karte(option.rect), m_modell->teil(index.row()), m_modell->aktiv(), zustand,
                                    m_liste->knopfUnterZeiger() == index.row());
    }

    bool helpEvent(QHelpEvent *ereignis, QAbstractItemView *ansicht, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        const QRect feld = TeilAufBaustelleZeile::zurueckFeld(karte(option.rect));
        // The return button's tooltip shows only on an active site and stays while the pointer
        // remains inside the button's field.
        if (ereignis->type() == QEvent::ToolTip && m_modell->aktiv() && feld.contains(ereignis->pos())) {
            QToolTip::showText(ereignis->globalPos(), Knoepfe::klartextTooltip(u"Zurück ins Lager"_s),
                               ansicht->viewport(), feld);
            return true;
        }
        if (ereignis->type() == QEvent::ToolTip && index.isValid()) {
            const QString ganz = TeilAufBaustelleZeile::gekuerzt(karte(option.rect), m_modell->teil(index.row()),
                                                                 m_modell->aktiv());
            // An empty result hides any tooltip; otherwise the text is shown as HTML for the row's
            // rect.
            if (ganz.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(ereignis->globalPos(), Knoepfe::tippAlsHtml(ganz), ansicht->viewport(), option.rect);
            // Every tooltip event on a valid row is taken here, so the base tooltip never shows
            // the display text.
            return true;
        }
        return QStyledItemDelegate::helpEvent(ereignis, ansicht, option, index);
    }

private:
    const BaustellenTeileModell *m_modell;
    BaustellenTeileListe *m_liste;
};

} // namespace

BaustellenTeileListe::BaustellenTeileListe(QWidget *parent) : SeitenListe(parent), m_modell(new BaustellenTeileModell(this))
{
    setObjectName(u"TeileListe"_s);
    setAccessibleName(u"Teile auf der Baustelle"_s);
    // The gap matches the one the delegate adds to each row.
    setzeLuecke(TeilAufBaustelleZeile::luecke);
    setModel(m_modell);
    setItemDelegate(new TeilDelegate(m_modell, this));
    // A press and release on a row; where it was let go says which of its two things it does.
    connect(this, &QListView::clicked, this, [this](const QModelIndex &index) {
        // clicked comes from the base release handler, after mouseReleaseEvent stored
        // m_losgelassen, so the point is where the press was let go.
        _tue(index, _aufKnopf(index, m_losgelassen) ? zurueck : QString());
    });
    auto *bedienung = new ZeilenBedienung(this, [this](const QModelIndex &) {
        ZeilenAngebot a{{{ZeilenAktion::Art::Klick, u"Öffnen"_s, {}}}};
        // The return action is offered only on an active site, matching _aufKnopf.
        if (m_modell->aktiv())
            a.aktionen << ZeilenAktion{ZeilenAktion::Art::Knopf, u"Zurück ins Lager"_s, zurueck};
        return a;
    });
    bedienung->behalteZeileNach(teilIdRolle);
    connect(bedienung, &ZeilenBedienung::ausgeloest, this, &BaustellenTeileListe::_tue);
}

void BaustellenTeileListe::zeige(const Baustelle &baustelle, const QList<BaustellenTeil> &teile)
{
    m_modell->setze(baustelle.aktiv(), teile);
}

const QList<BaustellenTeil> &BaustellenTeileListe::teile() const { return m_modell->teile(); }

QPoint BaustellenTeileListe::zurueckPunkt(int zeile) const
{
    return TeilAufBaustelleZeile::zurueckFeld(TeilDelegate::karte(visualRect(m_modell->index(zeile)))).center();
}

QPoint BaustellenTeileListe::oeffnenPunkt(int zeile) const
{
    const QRect k = TeilDelegate::karte(visualRect(m_modell->index(zeile)));
    // A point at one third of the card's width, vertically centred: a card at left 0 and 300 wide
    // gives x 100.
    return {k.left() + k.width() / 3, k.center().y()};
}

bool BaustellenTeileListe::_aufKnopf(const QModelIndex &index, const QPoint &punkt) const
{
    // On a closed site no point is ever on the button.
    return index.isValid() && m_modell->aktiv()
           && TeilAufBaustelleZeile::zurueckFeld(TeilDelegate::karte(visualRect(index))).contains(punkt);
}

void BaustellenTeileListe::mouseReleaseEvent(QMouseEvent *ereignis)
{
    // Stored before the base call, which emits clicked and so needs the point already.
    m_losgelassen = ereignis->position().toPoint();
    SeitenListe::mouseReleaseEvent(ereignis);
}

void BaustellenTeileListe::mouseMoveEvent(QMouseEvent *ereignis)
{
    // Hover is followed per move: a row's index while over its button, -1 elsewhere.
    SeitenListe::mouseMoveEvent(ereignis);
    const QPoint punkt = ereignis->position().toPoint();
    const QModelIndex index = indexAt(punkt);
    _setzeKnopfZeile(_aufKnopf(index, punkt) ? index.row() : -1);
}

void BaustellenTeileListe::leaveEvent(QEvent *ereignis)
{
    SeitenListe::leaveEvent(ereignis);
    // Leaving the list clears the hover, so no button stays highlighted.
    _setzeKnopfZeile(-1);
}

void BaustellenTeileListe::_setzeKnopfZeile(int zeile)
{
    if (zeile == m_knopfZeile)
        return;
    // Only the old and new rows are repainted and -1 is skipped: moving from row 2 to -1 repaints
    // row 2 alone.
    for (const int z : {m_knopfZeile, zeile})
        if (z >= 0)
            viewport()->update(visualRect(m_modell->index(z)));
    m_knopfZeile = zeile;
}

void BaustellenTeileListe::_tue(const QModelIndex &index, const QString &was)
{
    // An index from before a reset can point past the end; such an index does nothing.
    if (!index.isValid() || index.row() >= m_modell->rowCount())
        return;
    // A copy, so the emitted part stays valid even if a slot replaces the model's list.
    const BaustellenTeil teil = m_modell->teil(index.row());
    if (was == zurueck)
        emit zurueckbuchen(teil);
    else
        emit oeffnen(teil.teil.id.value_or(0));
}
