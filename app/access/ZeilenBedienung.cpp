/*
 * Gives the rows of an item view keyboard, menu and screen reader control from an offer function
 * that tells, for each index, which actions, tick and quantity a row has. The object is a child of
 * the view, found again by ZeilenBedienung::von, and filters the view's events: arrow, Home, End
 * and page keys move the current index only between rows that offer something, other keys and the
 * context menu run the row's actions, and the focus arriving is reported for the current row.
 * Every action ends in the signals ausgeloest or mengeGewaehlt. It also keeps the registered row
 * interfaces by row number, dropped whenever rows shift, and the current row's tick and quantity
 * so it can report their changes.
 */
#include "ZeilenBedienung.h"

#include "Knoepfe.h"
#include "ListenZugang.h"
#include "Zugang.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

// Returns the first action of that kind, or nullptr; the pointer points into the offer and lives
// only as long as it does.
const ZeilenAktion *ZeilenAngebot::von(ZeilenAktion::Art art) const
{
    for (const ZeilenAktion &a : aktionen)
        if (a.art == art)
            return &a;
    return nullptr;
}

ZeilenBedienung::ZeilenBedienung(QAbstractItemView *liste, Angebot angebot)
    : QObject(liste), m_liste(liste), m_angebot(std::move(angebot))
{
    setObjectName(u"ZeilenBedienung"_s);
    liste->installEventFilter(this);
    _beobachte();
    // An accessible made for the list (or its viewport, which stands for it) before it knew its rows is
    // Qt's, whose rows only offer a selection the list does not have; dropped, the next question makes
    // the list's own.
    QAccessibleInterface *alt = QAccessible::queryAccessibleInterface(liste);
    if (alt && !dynamic_cast<ListenZugang *>(alt))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(alt));
}

// The registered row interfaces are deleted with their owner, so none outlives it.
ZeilenBedienung::~ZeilenBedienung() { _vergiss(); }

ZeilenBedienung *ZeilenBedienung::von(const QObject *liste)
{
    // Only a direct child counts, so a ZeilenBedienung of a nested view is not taken for this one.
    return liste ? liste->findChild<ZeilenBedienung *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

ZeilenAngebot ZeilenBedienung::angebot(const QModelIndex &index) const
{
    // An invalid index or an empty offer function gives an empty offer, which bietet treats as
    // nothing offered.
    return index.isValid() && m_angebot ? m_angebot(index) : ZeilenAngebot{};
}

void ZeilenBedienung::_beobachte()
{
    QAbstractItemModel *modell = m_liste->model();
    // Called from the constructor and before each row lookup, so a model swapped on the view is
    // picked up lazily, on the next question.
    if (modell == m_modell)
        return;
    if (m_modell)
        disconnect(m_modell, nullptr, this, nullptr);
    // Interfaces of the old model's rows are dropped before the new model is watched.
    _vergiss();
    m_modell = modell;
    if (!modell)
        return;
    connect(modell, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // Before a reset the current row's value under m_schluesselRolle is kept as a key; a
        // negative role turns this off.
        m_schluessel = m_schluesselRolle >= 0 ? m_liste->currentIndex().data(m_schluesselRolle) : QVariant();
    });
    connect(modell, &QAbstractItemModel::modelReset, this, [this] {
        _vergiss();
        if (!m_schluessel.isValid())
            return;
        QAbstractItemModel *m = m_liste->model();
        // After the reset the first row whose value equals the key becomes current, so the same
        // entry stays current even when it now sits at another row.
        for (int i = 0; i < m->rowCount(m_liste->rootIndex()); ++i) {
            const QModelIndex index = m->index(i, 0, m_liste->rootIndex());
            if (index.data(m_schluesselRolle) == m_schluessel) {
                m_liste->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
                break;
            }
        }
        m_schluessel = QVariant();
    });
    // Rows that came, went or moved leave the accessibles of the others at the wrong place.
    connect(modell, &QAbstractItemModel::rowsInserted, this, &ZeilenBedienung::_vergiss);
    connect(modell, &QAbstractItemModel::rowsRemoved, this, &ZeilenBedienung::_vergiss);
    connect(modell, &QAbstractItemModel::rowsMoved, this, &ZeilenBedienung::_vergiss);
    connect(modell, &QAbstractItemModel::layoutChanged, this, &ZeilenBedienung::_vergiss);
    // Names are re-announced only for changed rows a screen reader has met; the current row's tick
    // and quantity are checked only when it lies inside the range.
    connect(modell, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &von, const QModelIndex &bis) {
        _meldeNamen(von.row(), bis.row());
        const QModelIndex strom = m_liste->currentIndex();
        if (strom.isValid() && strom.row() >= von.row() && strom.row() <= bis.row())
            _meldeStand();
    });
    if (QItemSelectionModel *auswahl = m_liste->selectionModel())
        connect(auswahl, &QItemSelectionModel::currentChanged, this, [this] { m_stand = _stand(m_liste->currentIndex()); });
}

void ZeilenBedienung::_meldeNamen(int von, int bis)
{
    // Only rows a screen reader has met have a name it may keep; the others it reads when it gets there.
    QList<int> zeilen;
    for (auto it = m_zugaenge.cbegin(); it != m_zugaenge.cend(); ++it)
        if (it.key() >= von && it.key() <= bis)
            zeilen << it.key();
    // The keys are sorted so the events go out in row order.
    std::sort(zeilen.begin(), zeilen.end());
    for (const int zeile : std::as_const(zeilen)) {
        QAccessibleEvent name(m_liste, QAccessible::NameChanged);
        name.setChild(zeile);
        Zugang::melde(&name);
    }
}

void ZeilenBedienung::_vergiss()
{
    for (const QAccessible::Id id : std::as_const(m_zugaenge))
        QAccessible::deleteAccessibleInterface(id);
    m_zugaenge.clear();
}

QAccessibleInterface *ZeilenBedienung::zugangFuer(int zeile)
{
    _beobachte();
    // A cached interface is reused while it is valid; an invalid one is deleted and a new one is
    // built for the row.
    if (const auto it = m_zugaenge.constFind(zeile); it != m_zugaenge.cend()) {
        if (QAccessibleInterface *z = QAccessible::accessibleInterface(*it); z && z->isValid())
            return z;
        QAccessible::deleteAccessibleInterface(*it);
        m_zugaenge.remove(zeile);
    }
    if (!m_liste->model())
        return nullptr;
    const QModelIndex index = m_liste->model()->index(zeile, 0, m_liste->rootIndex());
    if (!index.isValid())
        return nullptr;
    auto *z = new ZeilenZugang(m_liste, index);
    // The interface is registered and only its id is kept; _vergiss deletes it through that id.
    m_zugaenge.insert(zeile, QAccessible::registerAccessibleInterface(z));
    return z;
}

bool ZeilenBedienung::bietet(const QModelIndex &index) const
{
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled))
        return false;
    const ZeilenAngebot a = angebot(index);
    // A row offers something when it is valid and enabled and has at least one action or a
    // quantity.
    return !a.aktionen.isEmpty() || a.menge;
}

QModelIndex ZeilenBedienung::_naechste(int von, int schritt) const
{
    const QAbstractItemModel *m = m_liste->model();
    const auto *ansicht = qobject_cast<const QListView *>(m_liste);
    // Walks from von by schritt (+1 or -1) while inside the rows, skipping rows a QListView hides,
    // e.g. von 4, schritt -1 tries 4, 3, 2, 1, 0.
    for (int i = von; m && i >= 0 && i < m->rowCount(m_liste->rootIndex()); i += schritt) {
        const QModelIndex index = m->index(i, 0, m_liste->rootIndex());
        if ((!ansicht || !ansicht->isRowHidden(i)) && bietet(index))
            return index;
    }
    return {};
}

bool ZeilenBedienung::_wandere(int taste)
{
    QAbstractItemModel *m = m_liste->model();
    const QModelIndex wurzel = m_liste->rootIndex();
    const QModelIndex strom = m_liste->currentIndex();
    // A model that gives its rows in steps gives the next ones before the keyboard reaches its end.
    const auto holeMehr = [&] {
        if (!m || !m->canFetchMore(wurzel))
            return false;
        const int vorher = m->rowCount(wurzel);
        m->fetchMore(wurzel);
        return m->rowCount(wurzel) > vorher;
    };
    QModelIndex ziel;
    switch (taste) {
    case Qt::Key_Up:
        // With no current row, Up searches forward from row 0, so it lands on the first row that
        // offers something.
        ziel = _naechste(strom.isValid() ? strom.row() - 1 : 0, strom.isValid() ? -1 : 1);
        break;
    case Qt::Key_Down:
        // Fetching starts within the last two rows, e.g. with 50 rows loaded, current row 48
        // fetches more.
        if (m && strom.row() >= m->rowCount(wurzel) - 2)
            holeMehr();
        ziel = _naechste(strom.isValid() ? strom.row() + 1 : 0, 1);
        // Keeps fetching until a row that offers something turns up or the model has no more.
        while (!ziel.isValid() && holeMehr())
            ziel = _naechste(strom.isValid() ? strom.row() + 1 : 0, 1);
        break;
    case Qt::Key_Home:
        ziel = _naechste(0, 1);
        break;
    case Qt::Key_End:
        // End loads every remaining row first, then searches backward from the last one.
        while (holeMehr()) {
        }
        ziel = _naechste(m ? m->rowCount(wurzel) - 1 : -1, -1);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The view turns the page; where that lands on a row that only shows, on to the next one after.
        QMetaObject::invokeMethod(
            this, [this, vor = taste == Qt::Key_PageDown] { _weiterZuAngebot(vor); }, Qt::QueuedConnection);
        return false;
    default:
        return false;
    }
    // At the first or last row that offers something the focus stays.
    if (ziel.isValid()) {
        m_liste->selectionModel()->setCurrentIndex(ziel, QItemSelectionModel::NoUpdate);
        m_liste->scrollTo(ziel);
    }
    return true;
}

void ZeilenBedienung::_weiterZuAngebot(bool vor)
{
    const QModelIndex jetzt = m_liste->currentIndex();
    if (bietet(jetzt))
        return;
    // An invalid current row (row -1) starts the search at row 0.
    const int von = qMax(0, jetzt.row());
    QModelIndex ziel = _naechste(von, vor ? 1 : -1);
    // With nothing in the wanted direction, the search turns the other way.
    if (!ziel.isValid())
        ziel = _naechste(von, vor ? -1 : 1);
    if (ziel.isValid())
        m_liste->selectionModel()->setCurrentIndex(ziel, QItemSelectionModel::NoUpdate);
}

ZeilenBedienung::Stand ZeilenBedienung::_stand(const QModelIndex &index) const
{
    const ZeilenAngebot a = angebot(index);
    // The tick counts only when the offer has a tick action; no quantity is stored as an empty
    // optional.
    return {QPersistentModelIndex(index), a.von(ZeilenAktion::Art::Haken) && a.abgehakt,
            a.menge ? std::optional(a.menge->wert) : std::nullopt};
}

void ZeilenBedienung::_meldeStand()
{
    const QModelIndex strom = m_liste->currentIndex();
    const Stand jetzt = _stand(strom);
    const Stand vorher = std::exchange(m_stand, jetzt);
    // A change of row only records the new state; changes are reported only within the same row.
    if (vorher.zeile != jetzt.zeile)
        return;
    QAccessibleInterface *zeile = zugangFuer(strom.row());
    if (!zeile)
        return;
    // A quantity that changed to a value is reported as that value; one that went away is not
    // reported.
    if (jetzt.menge != vorher.menge && jetzt.menge) {
        QAccessibleValueChangeEvent wert(zeile, *jetzt.menge);
        Zugang::melde(&wert);
    }
    if (jetzt.abgehakt != vorher.abgehakt) {
        // Only the checked flag is set in the change set, telling the screen reader which state
        // changed.
        QAccessible::State geaendert;
        geaendert.checked = true;
        QAccessibleStateChangeEvent zustand(zeile, geaendert);
        Zugang::melde(&zustand);
    }
}

void ZeilenBedienung::fokussiere(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    m_liste->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    m_liste->scrollTo(index);
    // Moved by keyboard or assistive technology, never by a click: the ring shows where it is.
    m_liste->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    m_liste->setFocus(Qt::OtherFocusReason);
}

void ZeilenBedienung::fuehreAus(const QModelIndex &index, const QString &wert)
{
    if (!index.isValid())
        return;
    // The persistent copy tells whether the row still exists after fokussiere, before the signal
    // goes out.
    const QPersistentModelIndex zeile(index);
    fokussiere(index);
    if (zeile.isValid())
        emit ausgeloest(zeile, wert);
}

void ZeilenBedienung::setzeMenge(const QModelIndex &index, int menge)
{
    if (!index.isValid())
        return;
    const QPersistentModelIndex zeile(index);
    // The focus moves only when the row is not current or the list lacks the focus.
    if (m_liste->currentIndex() != index || !m_liste->hasFocus())
        fokussiere(index);
    if (zeile.isValid())
        emit mengeGewaehlt(zeile, menge);
}

QMenu *ZeilenBedienung::zeigeMenue(const QModelIndex &index)
{
    if (!bietet(index))
        return nullptr;
    const ZeilenAngebot a = angebot(index);
    // The menu belongs to the list and deletes itself on close; m_menue keeps it for the
    // context-menu check below.
    auto *menue = new QMenu(m_liste);
    menue->setObjectName(u"ZeilenMenue"_s);
    menue->setAttribute(Qt::WA_DeleteOnClose);
    // Says what the entries act on.
    const QString vorgelesen = index.data(Qt::AccessibleTextRole).toString();
    menue->setAccessibleName(vorgelesen.isEmpty() ? index.data(Qt::DisplayRole).toString() : vorgelesen);
    const QPersistentModelIndex zeile(index);
    for (const ZeilenAktion &z : a.aktionen) {
        QAction *eintrag = menue->addAction(Knoepfe::woertlich(z.name));
        if (z.art == ZeilenAktion::Art::Haken) {
            eintrag->setCheckable(true);
            eintrag->setChecked(a.abgehakt);
        }
        // Each entry captures the persistent index and acts only while that row still exists.
        connect(eintrag, &QAction::triggered, this, [this, zeile, wert = z.wert] {
            if (zeile.isValid())
                fuehreAus(zeile, wert);
        });
    }
    if (a.menge) {
        const ZeilenMenge m = *a.menge;
        QAction *mehr = menue->addAction(ZeilenZugang::mehrName());
        // The entries use the quantity as it stood when the menu opened: raising is enabled below
        // hoechstens, lowering above 0.
        mehr->setEnabled(m.wert < m.hoechstens);
        connect(mehr, &QAction::triggered, this, [this, zeile, m] {
            if (zeile.isValid())
                setzeMenge(zeile, m.wert + 1);
        });
        QAction *weniger = menue->addAction(ZeilenZugang::wenigerName());
        weniger->setEnabled(m.wert > 0);
        connect(weniger, &QAction::triggered, this, [this, zeile, m] {
            if (zeile.isValid())
                setzeMenge(zeile, m.wert - 1);
        });
    }
    m_menue = menue;
    const QRect r = m_liste->visualRect(index);
    // The menu opens 24 pixels into the row, at its vertical centre.
    menue->popup(m_liste->viewport()->mapToGlobal(QPoint(r.left() + 24, r.center().y())));
    return menue;
}

bool ZeilenBedienung::_taste(QKeyEvent *ereignis)
{
    const QModelIndex index = m_liste->currentIndex();
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled))
        return false;
    const int taste = ereignis->key();
    const Qt::KeyboardModifiers zusatz = ereignis->modifiers() & ~Qt::KeypadModifier;
    // The menu key or Shift+F10 opens the row menu; the key counts as handled only if a menu
    // opened.
    if (taste == Qt::Key_Menu || (taste == Qt::Key_F10 && zusatz == Qt::ShiftModifier))
        return zeigeMenue(index) != nullptr;
    // Keys with Ctrl, Alt or Meta are left to the view.
    if (zusatz & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const ZeilenAngebot a = angebot(index);
    if (a.menge) {
        // Plus or Right raise, Minus or Left lower, anything else leaves the quantity alone.
        const int schritt = taste == Qt::Key_Plus || taste == Qt::Key_Right   ? 1
                            : taste == Qt::Key_Minus || taste == Qt::Key_Left ? -1
                                                                              : 0;
        if (schritt != 0) {
            // A quantity above what is left (the stock fell meanwhile) can still be lowered.
            const int neu = a.menge->wert + schritt;
            if (neu >= 0 && (schritt < 0 || neu <= a.menge->hoechstens))
                setzeMenge(index, neu);
            return true;
        }
    }
    if (zusatz != Qt::NoModifier)
        return false;
    const ZeilenAktion *klick = a.von(ZeilenAktion::Art::Klick);
    const ZeilenAktion *haken = a.von(ZeilenAktion::Art::Haken);
    const ZeilenAktion *gemeint = nullptr;
    // Return runs the click; Space prefers the tick and falls back to the click.
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter)
        gemeint = klick;
    else if (taste == Qt::Key_Space)
        gemeint = haken ? haken : klick;
    else
        for (const ZeilenAktion &z : a.aktionen)
            if (z.taste && z.taste == taste)
                gemeint = &z;
    if (!gemeint)
        return false;
    fuehreAus(index, gemeint->wert);
    return true;
}

void ZeilenBedienung::_meldeFokus()
{
    // After the list's own focus event, so that the row is what has the focus last.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_liste->hasFocus())
                return;
            // Qt puts the focus on the first row, which may be a heading; or a click left it on one.
            _weiterZuAngebot(true);
            const QModelIndex strom = m_liste->currentIndex();
            if (!strom.isValid())
                return;
            QAccessibleEvent fokus(m_liste, QAccessible::Focus);
            fokus.setChild(strom.row());
            Zugang::melde(&fokus);
        },
        Qt::QueuedConnection);
}

bool ZeilenBedienung::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt != m_liste)
        return false;
    switch (ereignis->type()) {
    case QEvent::KeyPress:
        // Moving through the rows by keyboard is a focus moved by keyboard, which shows its ring, also
        // when the list was reached by a click.
        switch (static_cast<QKeyEvent *>(ereignis)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            m_liste->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            break;
        default:
            break;
        }
        // Only keys without modifiers move the current row; a key _wandere does not take goes on
        // to _taste.
        if ((static_cast<QKeyEvent *>(ereignis)->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
            && _wandere(static_cast<QKeyEvent *>(ereignis)->key())) {
            ereignis->accept();
            return true;
        }
        if (_taste(static_cast<QKeyEvent *>(ereignis))) {
            ereignis->accept();
            return true;
        }
        break;
    case QEvent::ContextMenu:
        // The menu key or Shift+F10 as the system reports it; where the key itself came first, the menu
        // already shows.
        if (static_cast<QContextMenuEvent *>(ereignis)->reason() == QContextMenuEvent::Keyboard) {
            // A menu already open from the key itself stays the only one; the event is taken
            // either way.
            if (!m_menue || !m_menue->isVisible())
                zeigeMenue(m_liste->currentIndex());
            return true;
        }
        break;
    case QEvent::FocusIn:
        // Before the view takes its first row, which may only show: what has the focus as it arrives
        // is what a screen reader is told.
        if (const Qt::FocusReason grund = static_cast<QFocusEvent *>(ereignis)->reason(); grund != Qt::MouseFocusReason)
            _weiterZuAngebot(grund != Qt::BacktabFocusReason);
        _meldeFokus();
        break;
    default:
        break;
    }
    return false;
}
