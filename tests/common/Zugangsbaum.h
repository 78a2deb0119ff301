#pragma once

// The accessibility tree as a screen reader walks it: from a window (or the application, which also
// holds the menus) down through child(i), and at a point of the screen down through childAt.

#include <QAccessible>
#include <QString>
#include <functional>

namespace Zugangsbaum {

using Passt = std::function<bool(QAccessibleInterface *)>;

inline QAccessibleInterface *suche(QAccessibleInterface *wurzel, const Passt &passt, int tiefe = 0)
{
    if (!wurzel || tiefe > 40)
        return nullptr;
    if (passt(wurzel))
        return wurzel;
    for (int i = 0; i < wurzel->childCount(); ++i)
        if (QAccessibleInterface *t = suche(wurzel->child(i), passt, tiefe + 1))
            return t;
    return nullptr;
}

// A shown accessible of that role and name.
inline Passt rolleUndName(QAccessible::Role rolle, const QString &name)
{
    return [rolle, name](QAccessibleInterface *i) {
        return i->role() == rolle && i->text(QAccessible::Name) == name && !i->state().invisible;
    };
}

// A shown accessible of that name that can be acted on.
inline Passt bedienbar(const QString &name)
{
    return [name](QAccessibleInterface *i) {
        return i->text(QAccessible::Name) == name && i->actionInterface() && !i->state().invisible;
    };
}

// The action that a screen reader shows as `wort`, by its name or its localised name; empty when none.
inline QString aktion(QAccessibleInterface *i, const QString &wort)
{
    QAccessibleActionInterface *a = i ? i->actionInterface() : nullptr;
    if (!a)
        return {};
    for (const QString &n : a->actionNames())
        if (n == wort || a->localizedActionName(n) == wort)
            return n;
    return {};
}

// Does that action; false when the accessible offers none of that name.
inline bool tue(QAccessibleInterface *i, const QString &wort)
{
    const QString n = aktion(i, wort);
    if (n.isEmpty())
        return false;
    i->actionInterface()->doAction(n);
    return true;
}

// The shown child of a list whose name begins so.
inline QAccessibleInterface *zeileMit(QAccessibleInterface *liste, const QString &anfang)
{
    for (int i = 0; liste && i < liste->childCount(); ++i)
        if (QAccessibleInterface *k = liste->child(i); k && k->text(QAccessible::Name).startsWith(anfang)
                                                       && !k->state().invisible)
            return k;
    return nullptr;
}

// What a screen reader says has the focus: down the focus children from the window (a focused widget
// answers with itself).
inline QAccessibleInterface *fokussiert(QAccessibleInterface *wurzel)
{
    QAccessibleInterface *hier = wurzel;
    for (int i = 0; hier && i < 40; ++i) {
        QAccessibleInterface *kind = hier->focusChild();
        if (!kind || kind == hier || QAccessible::uniqueId(kind) == QAccessible::uniqueId(hier))
            break;
        hier = kind;
    }
    return hier;
}

// What a screen reader finds at a point of the screen: the deepest accessible there.
inline QAccessibleInterface *tiefstesBei(QAccessibleInterface *wurzel, const QPoint &global)
{
    QAccessibleInterface *hier = wurzel;
    for (int i = 0; i < 40; ++i) {
        QAccessibleInterface *kind = hier->childAt(global.x(), global.y());
        if (!kind)
            break;
        hier = kind;
    }
    return hier;
}

} // namespace Zugangsbaum
