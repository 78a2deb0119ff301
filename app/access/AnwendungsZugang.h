#pragma once

#include <QAccessibleObject>

// The application as a screen reader walks it: its windows and, while one is open, a menu above them.
// Qt leaves popups out of the application's children although it names the application as a menu's
// parent, so an open menu could be met only through the events it sends, never found in the tree.
class AnwendungsZugang : public QAccessibleApplication
{
public:
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *kind) const override;

private:
    static QObjectList _kinder();
};
