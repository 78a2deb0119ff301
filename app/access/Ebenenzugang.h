#pragma once

#include <QAccessibleWidget>

class QStackedWidget;

namespace Zugang {
// Whether the widget lies behind the modal dialog or sheet open over its window. What is there is out of
// reach of the keyboard, and so of a screen reader: not on the screen, nothing to focus or to act on.
bool hinterEbene(const QWidget *w);
QAccessible::State verdeckt(QAccessible::State s);
}

// What a screen reader meets of a page stack: its pages and, above them, what lies over the pages
// while it is shown (a dialog, a sheet, a short message). Qt's own interface of a stack lists the pages
// only, so a dialog drawn inside the window could be neither found nor reached at its place. While a
// modal dialog or sheet is open, it and what lies over it are all there is, as for the keyboard.
class StapelZugang : public QAccessibleWidget
{
public:
    explicit StapelZugang(QStackedWidget *stapel);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *kind) const override;
    // The topmost layer at the point, else the page shown.
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    QStackedWidget *_stapel() const;
    QList<QWidget *> _kinder() const;
    // Shown widgets over the pages, lowest first.
    QList<QWidget *> _ebenen() const;
};

// A dialog or sheet drawn inside the window: a modal dialog named by its title; a sheet without a name
// of its own by the first text it shows.
class UeberlagerungZugang : public QAccessibleWidget
{
public:
    explicit UeberlagerungZugang(QWidget *ueberlagerung);

    QString text(QAccessible::Text art) const override;
    QAccessible::State state() const override;
};
