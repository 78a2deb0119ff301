/*
 * Installs one application-wide event filter that repositions combo box popups when they are
 * shown. When a popup container does not lie fully inside its window, minus a margin of
 * Auswahlliste::rand, it is moved below or above its combo box and shortened to fit. It is then
 * shifted sideways into the window.
 */
#include "Auswahlliste.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace {

class ListenFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        // Acts on the popup container class that QComboBox uses internally. Returning false lets
        // every event, Show included, continue unchanged.
        if (ereignis->type() == QEvent::Show && objekt->inherits("QComboBoxPrivateContainer"))
            _einpassen(static_cast<QWidget *>(objekt));
        return false;
    }

private:
    static void _einpassen(QWidget *liste)
    {
        auto *auswahl = qobject_cast<QComboBox *>(liste->parentWidget());
        if (!auswahl)
            return;
        const QWidget *fenster = auswahl->window();
        // The allowed area is the combo box's top-level window, inset by rand on each side.
        const QRect raum = QRect(fenster->mapToGlobal(QPoint()), fenster->size())
                               .adjusted(Auswahlliste::rand, Auswahlliste::rand, -Auswahlliste::rand, -Auswahlliste::rand);
        const QRect feld(auswahl->mapToGlobal(QPoint()), auswahl->size());
        QRect g = liste->geometry();
        if (raum.contains(g))
            return;
        const int unten = raum.bottom() - feld.bottom();
        const int oben = feld.top() - raum.top();
        // Three rows at least below, else where there is more room.
        const int zeile = qMax(1, auswahl->view()->sizeHintForRow(0));
        // Stays below when there is room for the popup or at least three rows, or when below is no
        // smaller than above. For example, with 30 px rows, a 300 px popup, 100 px below and 400
        // above, 100 ≥ 90 keeps it below, cut to 100 px.
        if (unten >= qMin(g.height(), 3 * zeile) || unten >= oben) {
            g.moveTop(feld.bottom() + 1);
            g.setHeight(qMin(g.height(), unten));
        } else {
            g.setHeight(qMin(g.height(), oben));
            g.moveBottom(feld.top() - 1);
        }
        // Right edge first, then left, so a popup wider than the area ends aligned with its left
        // edge.
        if (g.right() > raum.right())
            g.moveRight(raum.right());
        if (g.left() < raum.left())
            g.moveLeft(raum.left());
        liste->setGeometry(g);
    }
};

} // namespace

void Auswahlliste::installieren()
{
    // A second call does nothing. The filter is parented to the application object and lives as
    // long as it does.
    static ListenFilter *filter = nullptr;
    if (filter)
        return;
    filter = new ListenFilter(qApp);
    qApp->installEventFilter(filter);
}
