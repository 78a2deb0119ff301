/*
 * Shows a read-only list of bookings. A private list model holds the bookings and the mitTeil
 * choice, and a delegate paints each row through BuchungZeile. ZeilenBedienung exposes the rows to
 * assistive tools without offering actions. zeige hands a new list to the model, which resets only
 * when the list differs. The tooltip shows just the lines the painted row cuts short.
 */
#include "BuchungenListe.h"

#include "BuchungZeile.h"
#include "Knoepfe.h"
#include "ZeilenBedienung.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QHelpEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;

class BuchungenModell : public QAbstractListModel
{
public:
    BuchungenModell(bool mitTeil, QObject *parent) : QAbstractListModel(parent), m_mitTeil(mitTeil) {}

    void setze(const QList<Buchung> &buchungen)
    {
        // An equal list sends no reset, so the view is not rebuilt for an unchanged load.
        if (buchungen == m_buchungen)
            return;
        beginResetModel();
        m_buchungen = buchungen;
        endResetModel();
    }

    bool mitTeil() const { return m_mitTeil; }
    const QList<Buchung> &buchungen() const { return m_buchungen; }

    // A flat list: only the invalid root has rows.
    int rowCount(const QModelIndex &eltern = {}) const override { return eltern.isValid() ? 0 : int(m_buchungen.size()); }

    QVariant data(const QModelIndex &index, int rolle) const override
    {
        if (!index.isValid() || index.row() >= m_buchungen.size())
            return {};
        if (rolle == Qt::DisplayRole || rolle == Qt::AccessibleTextRole)
            return BuchungZeile::vorgelesen(m_buchungen[index.row()], m_mitTeil);
        return {};
    }

private:
    bool m_mitTeil;
    QList<Buchung> m_buchungen;
};

namespace {

class BuchungDelegate : public QStyledItemDelegate
{
public:
    BuchungDelegate(const BuchungenModell *modell, QObject *parent) : QStyledItemDelegate(parent), m_modell(modell) {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {1, BuchungZeile::hoehe()}; }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The view calls paint only for its own rows, so the index is within m_buchungen.
        BuchungZeile::male(*p, option.rect, m_modell->buchungen()[index.row()], m_modell->mitTeil());
    }

    bool helpEvent(QHelpEvent *ereignis, QAbstractItemView *ansicht, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (ereignis->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(ereignis, ansicht, option, index);
        const QString ganz = BuchungZeile::gekuerzt(option.rect, m_modell->buchungen()[index.row()], m_modell->mitTeil());
        // When nothing is cut short, any visible tip is hidden and the event still counts as
        // handled, so the base class shows no tooltip with the display text.
        if (ganz.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(ereignis->globalPos(), Knoepfe::tippAlsHtml(ganz), ansicht->viewport(), option.rect);
        return true;
    }

private:
    const BuchungenModell *m_modell;
};

} // namespace

BuchungenListe::BuchungenListe(bool mitTeil, QWidget *parent) : SeitenListe(parent), m_modell(new BuchungenModell(mitTeil, this))
{
    setObjectName(u"Buchungen"_s);
    setAccessibleName(u"Verlauf"_s);
    setFocusPolicy(Qt::NoFocus);
    setModel(m_modell);
    // The delegate reads the same model the list shows.
    setItemDelegate(new BuchungDelegate(m_modell, this));
    // The accessible list of painted rows; none of them offers anything.
    new ZeilenBedienung(this, [](const QModelIndex &) { return ZeilenAngebot{}; });
}

void BuchungenListe::zeige(const QList<Buchung> &buchungen) { m_modell->setze(buchungen); }

const QList<Buchung> &BuchungenListe::buchungen() const { return m_modell->buchungen(); }
