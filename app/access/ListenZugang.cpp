/*
 * Gives screen readers a view of item-view lists whose rows carry their own actions through a
 * ZeilenBedienung child: ListenZugang stands for the list, and ZeilenZugang for each row. The
 * list's children are the model's rows under the root index. It asks the ZeilenBedienung for each
 * row's interface, which that object creates, registers and caches by row number. Each row reads
 * its offer (click, tick, buttons, quantity) from ZeilenBedienung::angebot on every query and
 * hands what a screen reader does back through fokussiere, fuehreAus and setzeMenge. A row holds
 * its list in a QPointer and its index as a persistent index, so it turns invalid once the list
 * goes, its row goes or the view gets another model.
 */
#include "ListenZugang.h"

#include "Ebenenzugang.h"
#include "ZeilenBedienung.h"

#include <QAbstractItemView>
#include <QKeySequence>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

// ---- List ----------------------------------------------------------------------------------------

ListenZugang::ListenZugang(QAbstractItemView *liste) : QAccessibleWidget(liste, QAccessible::List) {}

// The widget is the view handed to the constructor, so the static cast holds for the object's
// whole life.
QAbstractItemView *ListenZugang::_liste() const { return static_cast<QAbstractItemView *>(widget()); }

// Returns nullptr for anything that is not a widget, and also for views without a ZeilenBedienung
// child, so those views get no interface from here.
QAccessibleInterface *ListenZugang::fuer(QObject *objekt)
{
    if (!objekt || !objekt->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(objekt);
    auto *liste = qobject_cast<QAbstractItemView *>(w);
    // A viewport counts only when its parent view really uses it as its viewport, not merely
    // because of its object name; the interface then wraps the view, not the viewport.
    if (!liste && w->objectName() == u"qt_scrollarea_viewport")
        if (auto *eltern = qobject_cast<QAbstractItemView *>(w->parentWidget()); eltern && eltern->viewport() == w)
            liste = eltern;
    return liste && ZeilenBedienung::von(liste) ? new ListenZugang(liste) : nullptr;
}

int ListenZugang::childCount() const
{
    const QAbstractItemView *l = _liste();
    // Without a model there are no children; only rows directly under the root index count, so a
    // tree view's nested rows are never children.
    return l->model() ? l->model()->rowCount(l->rootIndex()) : 0;
}

QAccessibleInterface *ListenZugang::child(int index) const
{
    ZeilenBedienung *b = ZeilenBedienung::von(_liste());
    // The range check keeps the ZeilenBedienung from being asked for row numbers the model does
    // not have at this moment.
    return b && index >= 0 && index < childCount() ? b->zugangFuer(index) : nullptr;
}

int ListenZugang::indexOfChild(const QAccessibleInterface *kind) const
{
    const auto *zeile = dynamic_cast<const ZeilenZugang *>(kind);
    // Only a row of this very list whose index still belongs to the current model has a position.
    // A row of another list, a row of a replaced model or a non-row interface yields -1.
    return zeile && zeile->liste() == _liste() && zeile->isValid() ? zeile->zeile() : -1;
}

QAccessibleInterface *ListenZugang::childAt(int x, int y) const
{
    QAbstractItemView *l = _liste();
    // The point comes in screen coordinates, but indexAt works in viewport coordinates, hence the
    // mapping through the viewport rather than the view.
    const QModelIndex index = l->indexAt(l->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface *ListenZugang::focusChild() const
{
    QAbstractItemView *l = _liste();
    // The current row is reported only while the list itself has the focus; otherwise the base
    // class answers, which keeps a stale current row from claiming the focus.
    if (l->hasFocus() && l->currentIndex().isValid())
        return child(l->currentIndex().row());
    return QAccessibleWidget::focusChild();
}

QAccessible::State ListenZugang::state() const
{
    const QAccessible::State s = QAccessibleWidget::state();
    // When Zugang::hinterEbene reports the list, its state passes through Zugang::verdeckt;
    // actionNames and doAction below likewise offer and do nothing in that case.
    return Zugang::hinterEbene(widget()) ? Zugang::verdeckt(s) : s;
}

QStringList ListenZugang::actionNames() const
{
    return Zugang::hinterEbene(widget()) ? QStringList() : QAccessibleWidget::actionNames();
}

void ListenZugang::doAction(const QString &aktion)
{
    if (!Zugang::hinterEbene(widget()))
        QAccessibleWidget::doAction(aktion);
}

// ---- Row -----------------------------------------------------------------------------------------

ZeilenZugang::ZeilenZugang(QAbstractItemView *liste, const QModelIndex &index) : m_liste(liste), m_index(index) {}

// These two labels name the quantity actions here and also serve as entry texts in
// ZeilenBedienung::zeigeMenue, so both places read alike.
QString ZeilenZugang::mehrName() { return u"Menge erhöhen"_s; }
QString ZeilenZugang::wenigerName() { return u"Menge verringern"_s; }

// Looked up anew on each call, so a row whose list has lost its ZeilenBedienung offers nothing
// instead of using a gone object.
ZeilenBedienung *ZeilenZugang::_bedienung() const { return m_liste ? ZeilenBedienung::von(m_liste) : nullptr; }

// A persistent index turns invalid when its row is removed; comparing the models also catches a
// view that was given another model since the row was made.
bool ZeilenZugang::isValid() const { return m_liste && m_index.isValid() && m_index.model() == m_liste->model(); }

QWindow *ZeilenZugang::window() const
{
    return m_liste ? m_liste->window()->windowHandle() : nullptr;
}

QAccessibleInterface *ZeilenZugang::parent() const
{
    return m_liste ? QAccessible::queryAccessibleInterface(m_liste.data()) : nullptr;
}

QString ZeilenZugang::text(QAccessible::Text art) const
{
    if (!isValid())
        return {};
    switch (art) {
    case QAccessible::Name: {
        const QString vorgelesen = m_index.data(Qt::AccessibleTextRole).toString();
        // The accessible text wins; the display text is the fallback when the model gives no
        // accessible text for the row.
        return vorgelesen.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : vorgelesen;
    }
    case QAccessible::Description:
        return m_index.data(Qt::AccessibleDescriptionRole).toString();
    case QAccessible::Value:
        // The value is the quantity as a plain number, e.g. "3"; a row without a quantity has an
        // empty value.
        if (const ZeilenBedienung *b = _bedienung())
            if (const auto menge = b->angebot(m_index).menge)
                return QString::number(menge->wert);
        return {};
    default:
        return {};
    }
}

QAccessible::Role ZeilenZugang::role() const
{
    // The gap between two parts of a list says nothing and offers nothing.
    const ZeilenBedienung *b = _bedienung();
    // A row turns into a separator only if it is valid, bietet refuses it (no action, no quantity
    // or not enabled) and it has neither accessible nor display text.
    if (isValid() && b && !b->bietet(m_index) && text(QAccessible::Name).isEmpty())
        return QAccessible::Separator;
    return QAccessible::ListItem;
}

QRect ZeilenZugang::rect() const
{
    if (!isValid())
        return {};
    const QRect r = m_liste->visualRect(m_index);
    // A null rect (the index is not laid out) is returned as it is; otherwise viewport coordinates
    // shift to the screen, e.g. a row at (0,40) in a viewport whose origin lies at (300,200) on
    // screen becomes (300,240).
    return r.isNull() ? r : r.translated(m_liste->viewport()->mapToGlobal(QPoint(0, 0)));
}

QAccessible::State ZeilenZugang::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    // The visible part is the viewport's area on screen; a row scrolled out of it, or any row of a
    // hidden list, is marked invisible.
    const QRect sichtbar(m_liste->viewport()->mapToGlobal(QPoint(0, 0)), m_liste->viewport()->size());
    if (!m_liste->isVisible() || !sichtbar.intersects(rect()))
        s.invisible = true;
    const ZeilenBedienung *bedienung = _bedienung();
    // A disabled row is never focusable; an enabled one only when ZeilenBedienung::bietet accepts
    // it.
    if (!(m_index.flags() & Qt::ItemIsEnabled))
        s.disabled = true;
    else
        s.focusable = bedienung && bedienung->bietet(m_index);
    // The current row is focused only while the list holds the focus.
    s.focused = s.focusable && m_liste->hasFocus() && m_liste->currentIndex() == m_index;
    if (const ZeilenBedienung *b = _bedienung()) {
        const ZeilenAngebot a = b->angebot(m_index);
        // Checkable only when the offer holds a tick action; the checked flag comes from the
        // offer's abgehakt.
        if (a.von(ZeilenAktion::Art::Haken)) {
            s.checkable = true;
            s.checked = a.abgehakt;
        }
    }
    return Zugang::hinterEbene(m_liste) ? Zugang::verdeckt(s) : s;
}

void *ZeilenZugang::interface_cast(QAccessible::InterfaceType art)
{
    // The action interface is always handed out, its list simply empty when nothing applies; the
    // value interface only for rows with a quantity, so other rows show no value control.
    if (art == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    if (art == QAccessible::ValueInterface) {
        const ZeilenBedienung *b = _bedienung();
        if (isValid() && b && b->angebot(m_index).menge)
            return static_cast<QAccessibleValueInterface *>(this);
    }
    return nullptr;
}

QStringList ZeilenZugang::actionNames() const
{
    QStringList namen;
    const ZeilenBedienung *b = _bedienung();
    if (!isValid() || !b || Zugang::hinterEbene(m_liste))
        return namen;
    const ZeilenAngebot a = b->angebot(m_index);
    // The offer's actions in their own order: the click and the tick under Qt's standard names,
    // painted buttons under their own names.
    for (const ZeilenAktion &z : a.aktionen) {
        switch (z.art) {
        case ZeilenAktion::Art::Klick:
            namen << pressAction();
            break;
        case ZeilenAktion::Art::Haken:
            namen << toggleAction();
            break;
        case ZeilenAktion::Art::Knopf:
            namen << z.name;
            break;
        }
    }
    // Raise and lower follow the row's own actions, and setting the focus comes last, only for
    // rows bietet accepts.
    if (a.menge)
        namen << increaseAction() << decreaseAction();
    if (b->bietet(m_index))
        namen << setFocusAction();
    return namen;
}

QString ZeilenZugang::localizedActionName(const QString &aktion) const
{
    // The quantity actions have fixed names; click and tick take the name of the offer's action of
    // that kind, anything else falls back to Qt's name.
    if (aktion == increaseAction())
        return mehrName();
    if (aktion == decreaseAction())
        return wenigerName();
    if (const ZeilenBedienung *b = _bedienung(); isValid() && b) {
        const ZeilenAngebot a = b->angebot(m_index);
        const auto *eigene = aktion == pressAction()    ? a.von(ZeilenAktion::Art::Klick)
                             : aktion == toggleAction() ? a.von(ZeilenAktion::Art::Haken)
                                                        : nullptr;
        if (eigene)
            return eigene->name;
    }
    return QAccessibleActionInterface::localizedActionName(aktion);
}

QString ZeilenZugang::localizedActionDescription(const QString &aktion) const
{
    return localizedActionName(aktion);
}

void ZeilenZugang::doAction(const QString &aktion)
{
    ZeilenBedienung *b = _bedienung();
    // Nothing happens for an invalid or disabled row, a missing ZeilenBedienung or a list
    // Zugang::hinterEbene reports.
    if (!isValid() || !b || !(m_index.flags() & Qt::ItemIsEnabled) || Zugang::hinterEbene(m_liste))
        return;
    const QModelIndex index = m_index;
    if (aktion == setFocusAction()) {
        if (b->bietet(index))
            b->fokussiere(index);
        return;
    }
    const ZeilenAngebot a = b->angebot(index);
    // One step at a time, e.g. wert 3 and hoechstens 3: raising gives 4 and is dropped, lowering
    // gives 2 and is set. Lowering is allowed even above hoechstens, but never below 0.
    if (a.menge && (aktion == increaseAction() || aktion == decreaseAction())) {
        const bool mehr = aktion == increaseAction();
        const int neu = a.menge->wert + (mehr ? 1 : -1);
        if (neu >= 0 && (!mehr || neu <= a.menge->hoechstens))
            b->setzeMenge(index, neu);
        return;
    }
    // The first action whose kind and name match runs; the loop stops there.
    for (const ZeilenAktion &z : a.aktionen) {
        const bool gemeint = z.art == ZeilenAktion::Art::Klick   ? aktion == pressAction()
                             : z.art == ZeilenAktion::Art::Haken ? aktion == toggleAction()
                                                                 : aktion == z.name;
        if (gemeint) {
            b->fuehreAus(index, z.wert);
            return;
        }
    }
}

QStringList ZeilenZugang::keyBindingsForAction(const QString &aktion) const
{
    // The keys match those ZeilenBedienung::_taste handles for the row: Return clicks, Space
    // ticks, Plus and Minus change the quantity.
    if (aktion == pressAction())
        return {QKeySequence(Qt::Key_Return).toString()};
    if (aktion == toggleAction())
        return {QKeySequence(Qt::Key_Space).toString()};
    if (aktion == increaseAction())
        return {QKeySequence(Qt::Key_Plus).toString()};
    if (aktion == decreaseAction())
        return {QKeySequence(Qt::Key_Minus).toString()};
    // A painted button reports its key only if its offer gives one; a zero key counts as none.
    if (const ZeilenBedienung *b = _bedienung(); isValid() && b)
        for (const ZeilenAktion &z : b->angebot(m_index).aktionen)
            if (z.art == ZeilenAktion::Art::Knopf && z.name == aktion && z.taste)
                return {QKeySequence(z.taste).toString()};
    return {};
}

QVariant ZeilenZugang::currentValue() const
{
    const ZeilenBedienung *b = _bedienung();
    // Both branches yield an optional, so a row without a valid index or ZeilenBedienung simply
    // has no quantity.
    const auto menge = isValid() && b ? b->angebot(m_index).menge : std::nullopt;
    return menge ? QVariant(menge->wert) : QVariant();
}

void ZeilenZugang::setCurrentValue(const QVariant &wert)
{
    ZeilenBedienung *b = _bedienung();
    const auto menge = isValid() && b ? b->angebot(m_index).menge : std::nullopt;
    if (!menge || !(m_index.flags() & Qt::ItemIsEnabled) || Zugang::hinterEbene(m_liste))
        return;
    // Clamped into 0..hoechstens, e.g. 7 with hoechstens 5 sets 5, -2 sets 0; a value that does
    // not change sends nothing.
    const int neu = qBound(0, wert.toInt(), menge->hoechstens);
    if (neu != menge->wert)
        b->setzeMenge(m_index, neu);
}

QVariant ZeilenZugang::maximumValue() const
{
    const ZeilenBedienung *b = _bedienung();
    const auto menge = isValid() && b ? b->angebot(m_index).menge : std::nullopt;
    return menge ? QVariant(menge->hoechstens) : QVariant();
}

// The quantity never goes below zero and moves in whole steps.
QVariant ZeilenZugang::minimumValue() const { return 0; }

QVariant ZeilenZugang::minimumStepSize() const { return 1; }
