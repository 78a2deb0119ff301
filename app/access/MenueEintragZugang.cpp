/*
 * Lets a screen reader reach one QAction of a QMenu as a menu item with a single press action.
 * Menu and action are held in QPointers, so the item turns invalid once either is destroyed, and
 * text, rect and state then come back empty or marked invalid. Pressing closes the menu before it
 * triggers the action.
 */
#include "MenueEintragZugang.h"

#include "Knoepfe.h"

#include <QMenu>

MenueEintragZugang::MenueEintragZugang(QMenu *menue, QAction *eintrag) : m_menue(menue), m_eintrag(eintrag) {}

bool MenueEintragZugang::isValid() const { return m_menue && m_eintrag; }

QObject *MenueEintragZugang::object() const { return m_eintrag; }

QWindow *MenueEintragZugang::window() const { return m_menue ? m_menue->windowHandle() : nullptr; }

QAccessibleInterface *MenueEintragZugang::parent() const { return QAccessible::queryAccessibleInterface(m_menue); }

QString MenueEintragZugang::text(QAccessible::Text art) const
{
    if (!isValid())
        return {};
    switch (art) {
    case QAccessible::Name:
        return Knoepfe::gezeigt(m_eintrag->text());
    case QAccessible::Accelerator:
        return m_eintrag->shortcut().toString(QKeySequence::NativeText);
    default:
        return {};
    }
}

QRect MenueEintragZugang::rect() const
{
    if (!isValid())
        return {};
    const QRect feld = m_menue->actionGeometry(m_eintrag);
    // actionGeometry is in the menu's own coordinates; only the top-left corner is mapped to the
    // screen, while the size stays.
    return {m_menue->mapToGlobal(feld.topLeft()), feld.size()};
}

QAccessible::Role MenueEintragZugang::role() const
{
    return m_eintrag && m_eintrag->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State MenueEintragZugang::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    s.invisible = !m_eintrag->isVisible() || !m_menue->isVisible();
    s.disabled = !m_eintrag->isEnabled();
    s.focusable = !m_eintrag->isSeparator();
    // The menu's active action is both the focused and the selected item, so moving through the
    // menu moves both together.
    s.focused = s.selected = m_menue->activeAction() == m_eintrag;
    s.checkable = m_eintrag->isCheckable();
    s.checked = m_eintrag->isChecked();
    return s;
}

void *MenueEintragZugang::interface_cast(QAccessible::InterfaceType art)
{
    return art == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}

void MenueEintragZugang::doAction(const QString &aktion)
{
    // Only the press action of an enabled, valid entry that is not a separator does anything.
    if (aktion != pressAction() || !isValid() || !m_eintrag->isEnabled() || m_eintrag->isSeparator())
        return;
    // Closing may end the menu's life, as for menus with Qt::WA_DeleteOnClose; the guarded copy
    // keeps trigger from reaching an action that went with it.
    const QPointer<QAction> eintrag = m_eintrag;
    m_menue->close();
    if (eintrag)
        eintrag->trigger();
}
