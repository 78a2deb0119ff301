#pragma once

#include <QHash>
#include <QPointer>
#include <QStackedWidget>

// The window's page stack: the root screen at the bottom, detail screens and forms pushed over it,
// each covering the whole window until it is closed. What lies over the pages without being one (short
// messages, dialogs) stays above whichever page comes up, so a message outlives the page that showed it.
class Navigation : public QStackedWidget
{
    Q_OBJECT

public:
    explicit Navigation(QWidget *parent = nullptr);

    // The stack a widget is shown in, or nullptr.
    static Navigation *von(const QWidget *w);

    // Shows the page on top; the stack owns it from now on.
    void push(QWidget *seite);
    // Closes the top page (never the bottom one); the focus goes back to where it was when the page was
    // opened (a list's current row stays its current row).
    void pop();
    // Closes the given page if it is on the stack, with every page above it.
    void schliesse(QWidget *seite);
    QWidget *oben() const;
    int tiefe() const { return count(); }

signals:
    void seiteGewechselt(QWidget *oben);

private:
    void _hebeEbenen();

    // Per page on the stack, where the focus was when it was opened: it goes back there when it closes.
    QHash<QWidget *, QPointer<QWidget>> m_fokusVorher;
};

// Opens a page on the stack of the widget `von`.
void oeffneSeite(const QWidget *von, QWidget *seite);
// Closes the page that contains the widget (the page itself or one of its children).
void schliesseSeite(QWidget *inSeite);
