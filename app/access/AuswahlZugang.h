#pragma once

#include <QAccessibleWidget>

class QComboBox;

// A drop-down as a screen reader meets it. Qt names one by its current entry on Linux; the label is what
// says what it is for, so the name is the label and the entry shown is its value and its text (a screen
// reader on the desktop's bus reads a drop-down's choice through the text, which carries no value of its
// own). Its entries are its children, a list of items, shown while it is open; it says whether it is
// open, takes the focus and opens through its actions, and an entry pressed through its action is chosen
// as a click in the open list chooses it.
class AuswahlZugang : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit AuswahlZugang(QComboBox *auswahl);
    ~AuswahlZugang() override;

    void *interface_cast(QAccessible::InterfaceType art) override;
    QString text(QAccessible::Text art) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *kind) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    QStringList actionNames() const override;
    void doAction(const QString &aktion) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    // The shown entry as read-only text.
    QString text(int von, int bis) const override;
    int characterCount() const override;
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int *von, int *bis) const override { *von = *bis = 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    void scrollToSubstring(int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    QString attributes(int, int *von, int *bis) const override;

private:
    QComboBox *_auswahl() const;
    QAccessibleInterface *_liste() const;

    mutable QAccessible::Id m_liste = 0;
};
