/*
 * Builds the accessible tree of a QComboBox. The drop-down's interface has one child, a list
 * interface made on first request, and the list's children are entry interfaces made per row on
 * first request and kept by id until the list is deleted. The drop-down reports its current text
 * as a name fallback, as its value and as read-only text. It reports itself open or closed by
 * whether its popup view is visible. The constructor hooks the combo's text change once per
 * drop-down, so a change made while it is closed and focused is announced as a text update.
 */
#include "AuswahlZugang.h"

#include "Ebenenzugang.h"
#include "Zugang.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>

namespace {

// The choice last told, on the drop-down itself.
constexpr char wertMerkmal[] = "korviGemeldeterWert";

// Open means the popup view exists and is shown; a drop-down without a view counts as closed.
bool offen(const QComboBox *auswahl) { return auswahl->view() && auswahl->view()->isVisible(); }

// Maps a rectangle in the widget's own coordinates to screen coordinates, keeping its size; a rect
// at (2,3) in a widget whose origin is at (100,50) on screen becomes one at (102,53).
QRect global(const QWidget *w, const QRect &feld) { return {w->mapToGlobal(feld.topLeft()), feld.size()}; }

// One entry of a drop-down.
class AuswahlEintrag : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // The list is held as a raw pointer; the list registered this entry and deletes it in its own
    // destructor.
    AuswahlEintrag(QComboBox *auswahl, QAccessibleInterface *liste, int zeile)
        : m_auswahl(auswahl), m_liste(liste), m_zeile(zeile)
    {
    }

    // Rows are fixed at creation, so an entry whose row is at or past the count after items are
    // removed reports itself invalid; negative rows are never created because the list's child()
    // rejects them.
    bool isValid() const override { return m_auswahl && m_zeile < m_auswahl->count(); }
    // With no QObject of its own, the entry can be reached only through the list's child().
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_liste->window(); }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return m_liste; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString &) override {}

    // Name and value are both the item's text; any other kind, or an invalid entry, gives an empty
    // string.
    QString text(QAccessible::Text art) const override
    {
        if (!isValid() || (art != QAccessible::Name && art != QAccessible::Value))
            return {};
        return m_auswahl->itemText(m_zeile);
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        QAbstractItemView *ansicht = m_auswahl->view();
        // While the list is closed the entry has no place of its own, so it takes the whole
        // drop-down's rectangle.
        if (!offen(m_auswahl))
            return global(m_auswahl, m_auswahl->rect());
        // visualRect is given in the viewport's coordinates, hence the mapping from the viewport
        // rather than from the view.
        return global(ansicht->viewport(), ansicht->visualRect(m_auswahl->model()->index(m_zeile, 0, m_auswahl->rootModelIndex())));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        // Selected follows the drop-down's current item, while focused follows the open view's
        // current row, so while keys move through the open list the two can name different
        // entries.
        const bool auf = offen(m_auswahl);
        s.invisible = !auf;
        s.selectable = true;
        s.focusable = true;
        s.selected = m_zeile == m_auswahl->currentIndex();
        s.focused = auf && m_auswahl->view()->hasFocus() && m_auswahl->view()->currentIndex().row() == m_zeile;
        s.disabled = !m_auswahl->isEnabled();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType art) override
    {
        // Only the action interface is offered; every other kind yields nullptr.
        return art == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    void doAction(const QString &aktion) override
    {
        // Only the press action acts, and only on a valid entry of an enabled drop-down.
        if (aktion != pressAction() || !isValid() || !m_auswahl->isEnabled())
            return;
        // Chosen in the open list as the keyboard chooses there, so the screen hears of it as of any choice.
        if (!offen(m_auswahl))
            m_auswahl->showPopup();
        QAbstractItemView *ansicht = m_auswahl->view();
        // Making the row current in the view first is what decides which row the Return key then
        // chooses.
        ansicht->setCurrentIndex(m_auswahl->model()->index(m_zeile, 0, m_auswahl->rootModelIndex()));
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers the key at once, before doAction returns.
        QCoreApplication::sendEvent(ansicht, &druck);
    }

private:
    // Guarded pointer that becomes null once the drop-down is destroyed, which isValid relies on.
    QPointer<QComboBox> m_auswahl;
    QAccessibleInterface *m_liste;
    // The row this entry stands for, set once by the list.
    int m_zeile;
};

// The list of a drop-down's entries.
class AuswahlListe : public QAccessibleInterface
{
public:
    // m_kopf is the drop-down's interface, which serves as the list's parent.
    AuswahlListe(QComboBox *auswahl, QAccessibleInterface *kopf) : m_auswahl(auswahl), m_kopf(kopf) {}

    ~AuswahlListe() override
    {
        // Deletes every entry this list registered, so no entry outlives the list that it points
        // to as its parent.
        for (QAccessible::Id id : std::as_const(m_eintraege))
            QAccessible::deleteAccessibleInterface(id);
    }

    bool isValid() const override { return m_auswahl; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_kopf->window(); }
    QAccessibleInterface *parent() const override { return m_kopf; }
    // Zero once the drop-down is gone, so no entries can be asked for then.
    int childCount() const override { return m_auswahl ? m_auswahl->count() : 0; }
    QAccessible::Role role() const override { return QAccessible::List; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString &) override {}

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Entries are made lazily and cached by row: child(2) first registers a new entry and
        // stores its id under key 2, and later calls return that same interface.
        auto id = m_eintraege.constFind(index);
        if (id == m_eintraege.cend())
            id = m_eintraege.insert(index, QAccessible::registerAccessibleInterface(new AuswahlEintrag(
                                                  m_auswahl, const_cast<AuswahlListe *>(this), index)));
        return QAccessible::accessibleInterface(*id);
    }

    // Searches only the entries already made; a cached entry whose row is now past the count gives
    // -1.
    int indexOfChild(const QAccessibleInterface *kind) const override
    {
        for (auto i = m_eintraege.cbegin(); i != m_eintraege.cend(); ++i)
            if (QAccessible::accessibleInterface(i.value()) == kind)
                return i.key() < childCount() ? i.key() : -1;
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Asking child() for each row creates every entry not yet made; entries are invisible
        // while the list is closed, so nothing is found then.
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface *e = child(i); e && e->rect().contains(x, y) && !e->state().invisible)
                return e;
        return nullptr;
    }

    QRect rect() const override
    {
        if (!m_auswahl)
            return {};
        // Closed, the list takes the drop-down's rectangle; open, the popup view's.
        if (!offen(m_auswahl))
            return global(m_auswahl, m_auswahl->rect());
        return global(m_auswahl->view(), m_auswahl->view()->rect());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_auswahl) {
            s.invalid = true;
            return s;
        }
        // The list's only state is whether it is hidden, or invalid once the drop-down is gone.
        s.invisible = !offen(m_auswahl);
        return s;
    }

private:
    QPointer<QComboBox> m_auswahl;
    QAccessibleInterface *m_kopf;
    // Mutable because the const child() fills this cache.
    mutable QHash<int, QAccessible::Id> m_eintraege;
};

} // namespace

AuswahlZugang::AuswahlZugang(QComboBox *auswahl) : QAccessibleWidget(auswahl, QAccessible::ComboBox)
{
    // Qt tells a new choice as a new value alone, which the desktop's bus passes on as a change of the
    // name (here the label, which stays): a choice changed by the arrow keys on the closed drop-down is
    // told as its new text too. Once per drop-down, whose interface may be made anew.
    if (auswahl->property(wertMerkmal).isValid())
        return;
    // The property is stored before connecting, so a later interface for the same drop-down finds
    // it set and connects nothing; it also seeds the first old text.
    auswahl->setProperty(wertMerkmal, auswahl->currentText());
    // The drop-down is the lambda's context, so the connection lasts as long as the drop-down, not
    // this interface.
    QObject::connect(auswahl, &QComboBox::currentTextChanged, auswahl, [auswahl](const QString &neu) {
        // The old text is read before the new one is stored, and the property is updated on every
        // change, even while open or unfocused, so the next announcement starts from the real
        // previous text.
        const QString alt = auswahl->property(wertMerkmal).toString();
        auswahl->setProperty(wertMerkmal, neu);
        // While open, the entry the keys reach is told as the focused entry of the list.
        if (!auswahl->hasFocus() || offen(auswahl) || alt == neu)
            return;
        // Reported as the whole old text, from position 0, replaced by the new text.
        QAccessibleTextUpdateEvent text(auswahl, 0, alt, neu);
        Zugang::melde(&text);
    });
}

AuswahlZugang::~AuswahlZugang()
{
    // Deleting the list also deletes every entry it made; an id of 0 means the list was never
    // asked for.
    if (m_liste)
        QAccessible::deleteAccessibleInterface(m_liste);
}

// The widget is always the QComboBox given to the constructor.
QComboBox *AuswahlZugang::_auswahl() const { return static_cast<QComboBox *>(widget()); }

QAccessibleInterface *AuswahlZugang::_liste() const
{
    // Made on first request and registered; the id stays stored so later calls return the same
    // interface.
    if (!m_liste)
        m_liste = QAccessible::registerAccessibleInterface(
            new AuswahlListe(_auswahl(), const_cast<AuswahlZugang *>(this)));
    return QAccessible::accessibleInterface(m_liste);
}

void *AuswahlZugang::interface_cast(QAccessible::InterfaceType art)
{
    // The drop-down is its own text interface, so its choice can be read as text.
    if (art == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(art);
}

QString AuswahlZugang::text(QAccessible::Text art) const
{
    if (art == QAccessible::Value)
        return _auswahl()->currentText();
    // An accessible name, when one is set, wins; without one the name falls back to the current
    // entry.
    if (art == QAccessible::Name)
        return _auswahl()->accessibleName().isEmpty() ? _auswahl()->currentText() : _auswahl()->accessibleName();
    return QAccessibleWidget::text(art);
}

QAccessible::State AuswahlZugang::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const bool auf = offen(_auswahl());
    s.expandable = true;
    s.expanded = auf;
    s.collapsed = !auf;
    s.hasPopup = true;
    // Behind an open layer the drop-down is reported off screen and unfocusable.
    return Zugang::hinterEbene(widget()) ? Zugang::verdeckt(s) : s;
}

// Exactly one child, the list, even for a drop-down with no items.
int AuswahlZugang::childCount() const { return 1; }

QAccessibleInterface *AuswahlZugang::child(int index) const { return index == 0 ? _liste() : nullptr; }

int AuswahlZugang::indexOfChild(const QAccessibleInterface *kind) const { return kind && kind == _liste() ? 0 : -1; }

QAccessibleInterface *AuswahlZugang::childAt(int x, int y) const
{
    QAccessibleInterface *liste = _liste();
    // The list can be hit only while open, because it is invisible while closed.
    return !liste->state().invisible && liste->rect().contains(x, y) ? liste : nullptr;
}

QAccessibleInterface *AuswahlZugang::focusChild() const
{
    if (!offen(_auswahl()))
        return nullptr;
    // A current row of -1 falls outside the list's range check and gives nullptr.
    return _liste()->child(_auswahl()->view()->currentIndex().row());
}

QStringList AuswahlZugang::actionNames() const
{
    // Nothing can be done behind an open layer, so no actions are offered.
    if (Zugang::hinterEbene(widget()))
        return {};
    QStringList namen{showMenuAction(), pressAction()};
    // The focus action is offered only when the widget can take the focus.
    if (widget()->focusPolicy() != Qt::NoFocus)
        namen << setFocusAction();
    return namen;
}

void AuswahlZugang::doAction(const QString &aktion)
{
    QComboBox *auswahl = _auswahl();
    if (!auswahl->isEnabled() || Zugang::hinterEbene(auswahl))
        return;
    if (aktion == setFocusAction()) {
        auswahl->setFocus(Qt::OtherFocusReason);
    } else if (aktion == showMenuAction() || aktion == pressAction()) {
        // Both the show-menu and press actions toggle the popup: they close it when open and open
        // it when closed.
        if (offen(auswahl))
            auswahl->hidePopup();
        else
            auswahl->showPopup();
    }
}

// Takes bis minus von characters from von; for "Blau", (1,3) gives "la".
QString AuswahlZugang::text(int von, int bis) const { return _auswahl()->currentText().mid(von, bis - von); }

int AuswahlZugang::characterCount() const { return int(_auswahl()->currentText().size()); }

QString AuswahlZugang::attributes(int, int *von, int *bis) const
{
    *von = 0;
    *bis = characterCount();
    // The whole text is one run without attributes: for four characters, von 0 and bis 4.
    return {};
}
