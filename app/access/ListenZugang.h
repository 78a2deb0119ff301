#pragma once

#include <QAccessibleWidget>
#include <QPersistentModelIndex>
#include <QPointer>

class QAbstractItemView;
class ZeilenBedienung;

// A list of painted rows as a screen reader meets it: the list takes focus through its action and
// reports the focused row; its children are the rows.
class ListenZugang : public QAccessibleWidget
{
public:
    explicit ListenZugang(QAbstractItemView *liste);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *kind) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &aktion) override;

    // For the factory: a list that knows its rows' actions (ZeilenBedienung.h), or its viewport, which
    // stands for the list as it does with Qt's own views; nullptr for anything else.
    static QAccessibleInterface *fuer(QObject *objekt);

private:
    QAbstractItemView *_liste() const;
};

// One row of such a list: its text, the click, the tick (checkable and checked), the buttons painted into
// it as actions of their own names, a quantity as its value with actions to raise and lower it, and the
// focus, which it holds only while the list does.
class ZeilenZugang : public QAccessibleInterface, public QAccessibleActionInterface, public QAccessibleValueInterface
{
public:
    ZeilenZugang(QAbstractItemView *liste, const QModelIndex &index);

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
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

    QStringList actionNames() const override;
    QString localizedActionName(const QString &aktion) const override;
    QString localizedActionDescription(const QString &aktion) const override;
    void doAction(const QString &aktion) override;
    QStringList keyBindingsForAction(const QString &aktion) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &wert) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    QAbstractItemView *liste() const { return m_liste; }
    int zeile() const { return m_index.row(); }

    static QString mehrName();
    static QString wenigerName();

private:
    ZeilenBedienung *_bedienung() const;

    QPointer<QAbstractItemView> m_liste;
    QPersistentModelIndex m_index;
};
