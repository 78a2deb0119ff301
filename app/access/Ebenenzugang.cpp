/*
 * Decides whether a widget lies under the topmost overlay of its window by comparing stacking
 * positions among the children of the overlay's parent, and marks such widgets as off screen and
 * not focusable. The stack interface lists the stack's pages followed by its shown non-page
 * children, or only the topmost overlay and what lies above it while one is open. It picks the
 * child at a point topmost first. The overlay interface is a modal dialog named by its accessible
 * name, its title or its first visible label.
 */
#include "Ebenenzugang.h"

#include "Ueberlagerung.h"

#include <QLabel>
#include <QStackedWidget>

bool Zugang::hinterEbene(const QWidget *w)
{
    if (!w)
        return false;
    const Ueberlagerung *oben = Ueberlagerung::oberste(w->window());
    // Not behind when no overlay is up, when the widget is the overlay or inside it, or when it is
    // a window itself.
    if (!oben || oben == w || oben->isAncestorOf(w) || w->isWindow())
        return false;
    // What was raised over the layer after it opened (a short message) is not behind it.
    const QWidget *fenster = oben->parentWidget();
    const QWidget *teil = w;
    // Climbs to the ancestor that is a direct child of the overlay's parent; children() lists
    // siblings lowest first, and raise() moves a widget to the end, so a lower index than the
    // overlay's means beneath it.
    while (teil->parentWidget() && teil->parentWidget() != fenster)
        teil = teil->parentWidget();
    const QObjectList &stapelung = fenster->children();
    return stapelung.indexOf(teil) < stapelung.indexOf(oben);
}

QAccessible::State Zugang::verdeckt(QAccessible::State s)
{
    // The state is taken by value, and only the copy is changed and returned.
    s.offscreen = true;
    s.focusable = false;
    s.focused = false;
    return s;
}

StapelZugang::StapelZugang(QStackedWidget *stapel) : QAccessibleWidget(stapel, QAccessible::LayeredPane) {}

QStackedWidget *StapelZugang::_stapel() const { return static_cast<QStackedWidget *>(widget()); }

QList<QWidget *> StapelZugang::_ebenen() const
{
    QList<QWidget *> ebenen;
    const QStackedWidget *stapel = _stapel();
    for (QObject *kind : stapel->children()) {
        auto *w = qobject_cast<QWidget *>(kind);
        // A passing picture (the theme's cross-fade) lets the pointer through and says nothing.
        if (w && !w->isWindow() && !w->isHidden() && stapel->indexOf(w) < 0
            && !w->testAttribute(Qt::WA_TransparentForMouseEvents))
            ebenen << w;
    }
    return ebenen;
}

QList<QWidget *> StapelZugang::_kinder() const
{
    const QList<QWidget *> ebenen = _ebenen();
    // With an overlay open, only it and the layers after it count: layers [A, overlay, message]
    // give [overlay, message], and the pages drop out.
    if (const qsizetype modal = ebenen.indexOf(Ueberlagerung::oberste(_stapel())); modal >= 0)
        return ebenen.mid(modal);
    QList<QWidget *> kinder;
    const QStackedWidget *stapel = _stapel();
    for (int i = 0; i < stapel->count(); ++i)
        kinder << stapel->widget(i);
    // Pages come first, in index order, then the layers.
    return kinder + ebenen;
}

int StapelZugang::childCount() const { return int(_kinder().size()); }

QAccessibleInterface *StapelZugang::child(int index) const
{
    const QList<QWidget *> kinder = _kinder();
    return index >= 0 && index < kinder.size() ? QAccessible::queryAccessibleInterface(kinder[index]) : nullptr;
}

int StapelZugang::indexOfChild(const QAccessibleInterface *kind) const
{
    if (!kind || !kind->object() || !kind->object()->isWidgetType())
        return -1;
    return int(_kinder().indexOf(static_cast<QWidget *>(kind->object())));
}

QAccessibleInterface *StapelZugang::childAt(int x, int y) const
{
    const QStackedWidget *stapel = _stapel();
    if (!stapel->isVisible())
        return nullptr;
    const QPoint punkt(x, y);
    const QList<QWidget *> ebenen = _ebenen();
    // Walks backwards so the topmost layer containing the point wins.
    for (auto e = ebenen.crbegin(); e != ebenen.crend(); ++e)
        if ((*e)->rect().contains((*e)->mapFromGlobal(punkt)))
            return QAccessible::queryAccessibleInterface(*e);
    // While an overlay is open, a point outside every layer finds nothing rather than the page
    // beneath.
    if (Ueberlagerung::oberste(stapel))
        return nullptr;
    QWidget *seite = stapel->currentWidget();
    if (seite && seite->rect().contains(seite->mapFromGlobal(punkt)))
        return QAccessible::queryAccessibleInterface(seite);
    return nullptr;
}

UeberlagerungZugang::UeberlagerungZugang(QWidget *ueberlagerung) : QAccessibleWidget(ueberlagerung, QAccessible::Dialog)
{
}

QString UeberlagerungZugang::text(QAccessible::Text art) const
{
    if (art != QAccessible::Name)
        return QAccessibleWidget::text(art);
    const QWidget *w = widget();
    if (!w->accessibleName().isEmpty())
        return w->accessibleName();
    if (!w->windowTitle().isEmpty())
        return w->windowTitle();
    // The first visible label among the descendants, in findChildren order, names the sheet.
    for (const QWidget *kind : w->findChildren<QWidget *>()) {
        if (!kind->isVisibleTo(w))
            continue;
        if (const auto *l = qobject_cast<const QLabel *>(kind); l && !l->text().isEmpty())
            return l->text();
    }
    return {};
}

QAccessible::State UeberlagerungZugang::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // Always modal, whatever the widget's own state says.
    s.modal = true;
    return s;
}
