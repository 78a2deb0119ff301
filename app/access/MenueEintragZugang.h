#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class QAction;
class QMenu;

// An entry of a menu as a screen reader chooses it. Qt's own entry only triggers its action and leaves
// the menu open over the dialog the entry opens; this one is chosen as a click chooses it: the menu
// closes, then the entry acts.
class MenueEintragZugang : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    MenueEintragZugang(QMenu *menue, QAction *eintrag);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text art) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType art) override;

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &aktion) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QMenu> m_menue;
    QPointer<QAction> m_eintrag;
};
