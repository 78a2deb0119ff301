/*
 * Implements the page stack. push records where the focus was and shows the new page. pop removes
 * and deletes the top page and returns the recorded focus, and schliesse pops down to a given
 * page. The free functions find a widget's stack by walking up its parents and open a separate
 * window when there is none. Every change of the current page raises the stack's non-page children
 * again and emits seiteGewechselt.
 */
#include "Navigation.h"

Navigation::Navigation(QWidget *parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("Navigation"));
    // The stack raises the page it shows; everything over the pages goes back on top, in its order.
    connect(this, &QStackedWidget::currentChanged, this, &Navigation::_hebeEbenen);
}

void Navigation::_hebeEbenen()
{
    const QObjectList kinder = children();
    for (QObject *kind : kinder) {
        auto *w = qobject_cast<QWidget *>(kind);
        // Only visible child widgets that are neither pages (indexOf < 0) nor separate windows are
        // raised; the pages keep the stack's own order.
        if (w && !w->isWindow() && w->isVisible() && indexOf(w) < 0)
            w->raise();
    }
}

Navigation *Navigation::von(const QWidget *w)
{
    // The search starts at the parent, so a Navigation passed in itself is not returned; a null
    // widget gives nullptr.
    for (QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto *n = qobject_cast<Navigation *>(p))
            return n;
    return nullptr;
}

void Navigation::push(QWidget *seite)
{
    QWidget *fokus = window()->focusWidget();
    // Focus outside this stack is stored as nullptr, so pop leaves the focus alone for this page.
    m_fokusVorher.insert(seite, fokus && isAncestorOf(fokus) ? fokus : nullptr);
    addWidget(seite);
    setCurrentWidget(seite);
    seite->setFocus();
    emit seiteGewechselt(seite);
}

void Navigation::pop()
{
    // The bottom page stays: with one page or none, nothing happens.
    if (count() <= 1)
        return;
    QWidget *oberste = widget(count() - 1);
    // The stored QPointer reads null if the focus widget was deleted in the meantime.
    const QPointer<QWidget> fokus = m_fokusVorher.take(oberste);
    removeWidget(oberste);
    oberste->hide();
    oberste->deleteLater();
    setCurrentIndex(count() - 1);
    if (fokus && fokus->isVisible() && fokus->isEnabled())
        fokus->setFocus(Qt::OtherFocusReason);
    emit seiteGewechselt(currentWidget());
}

void Navigation::schliesse(QWidget *seite)
{
    const int index = indexOf(seite);
    // Index 0 (the root page) and -1 (not on this stack) both leave the stack unchanged. With 4
    // pages and index 1, pop runs three times and one page is left.
    if (index <= 0)
        return;
    while (count() > index)
        pop();
}

QWidget *Navigation::oben() const
{
    return currentWidget();
}

void oeffneSeite(const QWidget *von, QWidget *seite)
{
    if (Navigation *n = Navigation::von(von)) {
        n->push(seite);
        return;
    }
    // Outside a stack (a screen tested on its own) the page becomes a window of its own.
    seite->setAttribute(Qt::WA_DeleteOnClose);
    seite->show();
}

void schliesseSeite(QWidget *inSeite)
{
    QWidget *seite = inSeite;
    Navigation *n = nullptr;
    // Climbs to the widget whose direct parent is a Navigation; that widget is the page. If there
    // is none, seite ends up null and n stays null.
    while (seite && !(n = qobject_cast<Navigation *>(seite->parentWidget())))
        seite = seite->parentWidget();
    if (n)
        n->schliesse(seite);
    else if (inSeite)
        inSeite->window()->close();
}
