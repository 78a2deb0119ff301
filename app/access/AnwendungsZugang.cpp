/*
 * Lists the application's accessible children as the roots of its top-level windows, without
 * popups or the desktop, followed by every visible top-level menu. All three tree methods rebuild
 * this list on each call, so an index holds only while the windows stay as they are.
 */
#include "AnwendungsZugang.h"

#include <QApplication>
#include <QMenu>
#include <QWindow>

QObjectList AnwendungsZugang::_kinder()
{
    QObjectList kinder;
    for (QWindow *fenster : QGuiApplication::topLevelWindows()) {
        // Popup windows are skipped here and come back only as visible QMenu widgets below, so a
        // hidden menu is never listed.
        if (fenster->type() == Qt::Popup || fenster->type() == Qt::Desktop)
            continue;
        if (QAccessibleInterface *wurzel = fenster->accessibleRoot(); wurzel && wurzel->object())
            kinder << wurzel->object();
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu *>(w) && w->isVisible())
            kinder << w;
    return kinder;
}

int AnwendungsZugang::childCount() const { return int(_kinder().size()); }

QAccessibleInterface *AnwendungsZugang::child(int index) const
{
    const QObjectList kinder = _kinder();
    return index >= 0 && index < kinder.size() ? QAccessible::queryAccessibleInterface(kinder[index]) : nullptr;
}

int AnwendungsZugang::indexOfChild(const QAccessibleInterface *kind) const
{
    return kind && kind->object() ? int(_kinder().indexOf(kind->object())) : -1;
}
