/*
 * Sets the Tab order of a page from its layouts and keeps it after the page changes. ordne first
 * decides, for each widget marked as page area, whether it is a Tab stop itself, then gathers the
 * Tab stops depth-first through the layouts and chains them with QWidget::setTabOrder in that
 * order. folgen marks a page and installs one application-wide event filter; on any child added
 * below a marked page it schedules one ordne for the next event-loop turn, and a property marks a
 * pending run so many additions cost one. ersterStopp walks the focus chain to find the first stop
 * that can be used.
 */
#include "Tabfolge.h"

#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QWidget>

namespace {

// Names of the dynamic properties that mark a followed page, a pending reordering and a page area.
constexpr char folgtMerkmal[] = "korviTabfolge";
constexpr char geplantMerkmal[] = "korviTabfolgeGeplant";
constexpr char flaecheMerkmal[] = "korviSeitenflaeche";

// A widget that takes Tab focus itself and forwards none is a stop, and its children are not
// searched further, so its insides keep their order.
bool istStopp(const QWidget *w) { return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy(); }

void sammle(QWidget *w, QList<QWidget *> &stopps);

void sammleLayout(QLayout *layout, QList<QWidget *> &stopps, QSet<QWidget *> &gesehen)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        // Widgets of a layout come in layout order and are remembered, so the child loop below
        // does not take them a second time.
        if (QWidget *w = item->widget()) {
            gesehen.insert(w);
            sammle(w, stopps);
        } else if (QLayout *innen = item->layout()) {
            sammleLayout(innen, stopps, gesehen);
        }
    }
}

void sammleKinder(QWidget *w, QList<QWidget *> &stopps)
{
    QSet<QWidget *> gesehen;
    if (w->layout())
        sammleLayout(w->layout(), stopps, gesehen);
    // Children outside any layout follow the laid-out ones in child order; separate windows are
    // left out.
    for (QObject *o : w->children()) {
        auto *kind = qobject_cast<QWidget *>(o);
        if (kind && !kind->isWindow() && !gesehen.contains(kind))
            sammle(kind, stopps);
    }
}

void sammle(QWidget *w, QList<QWidget *> &stopps)
{
    if (istStopp(w))
        stopps << w;
    else
        sammleKinder(w, stopps);
}

// Whether anything in the area's content takes the focus by Tab.
bool inhaltHatStopp(QWidget *flaeche)
{
    const auto *bereich = qobject_cast<QScrollArea *>(flaeche);
    // For a scroll area the content widget is searched; any other widget counts as its own
    // content.
    const QWidget *inhalt = bereich ? bereich->widget() : flaeche;
    if (!inhalt)
        return false;
    const QList<QWidget *> kinder = inhalt->findChildren<QWidget *>();
    return istStopp(inhalt)
           || std::any_of(kinder.cbegin(), kinder.cend(), [](const QWidget *w) { return istStopp(w) && !w->isWindow(); });
}

class TabfolgeWaechter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (ereignis->type() != QEvent::ChildAdded || !objekt->isWidgetType())
            return false;
        for (auto *w = static_cast<QWidget *>(objekt); w && !w->isWindow(); w = w->parentWidget())
            if (w->property(folgtMerkmal).toBool()) {
                plane(w);
                break;
            }
        return false;
    }

private:
    static void plane(QWidget *seite)
    {
        // A run already pending for this page covers this addition too.
        if (seite->property(geplantMerkmal).toBool())
            return;
        seite->setProperty(geplantMerkmal, true);
        // The page is the timer's context, so the call is dropped if the page goes first; the mark
        // is cleared before ordne so later additions can plan again.
        QTimer::singleShot(0, seite, [seite] {
            seite->setProperty(geplantMerkmal, false);
            Tabfolge::ordne(seite);
        });
    }
};

} // namespace

void Tabfolge::ordne(QWidget *wurzel)
{
    for (QWidget *flaeche : wurzel->findChildren<QWidget *>())
        if (flaeche->property(flaecheMerkmal).toBool()) {
            // An area whose content has no stop becomes the stop itself and takes the page's name;
            // one with stops gets no focus at all.
            const bool leer = !inhaltHatStopp(flaeche);
            flaeche->setFocusPolicy(leer ? Qt::StrongFocus : Qt::NoFocus);
            if (leer && flaeche->accessibleName() != wurzel->accessibleName())
                flaeche->setAccessibleName(wurzel->accessibleName());
        }
    QList<QWidget *> stopps;
    sammleKinder(wurzel, stopps);
    // n stops give n-1 links, e.g. stops A, B, C link A to B and B to C; one stop or none changes
    // nothing.
    for (qsizetype i = 1; i < stopps.size(); ++i)
        QWidget::setTabOrder(stopps[i - 1], stopps[i]);
}

void Tabfolge::alsSeitenflaeche(QWidget *flaeche) { flaeche->setProperty(flaecheMerkmal, true); }

void Tabfolge::folgen(QWidget *seite)
{
    // One filter for the whole application, made on the first call and owned by the application
    // object.
    static TabfolgeWaechter *waechter = nullptr;
    if (!waechter) {
        waechter = new TabfolgeWaechter(qApp);
        qApp->installEventFilter(waechter);
    }
    seite->setProperty(folgtMerkmal, true);
    // The first ordering waits for the next event-loop turn, after the code that built the page
    // has returned.
    QTimer::singleShot(0, seite, [seite] { ordne(seite); });
}

QWidget *Tabfolge::ersterStopp(QWidget *seite)
{
    if (!seite)
        return nullptr;
    // Along the focus chain, which is the Tab order; a chain that never comes back is cut off.
    QWidget *w = seite;
    for (int i = 0; i < 10000; ++i) {
        w = w->nextInFocusChain();
        if (!w || w == seite)
            break;
        // Only widgets inside the page count, since the chain runs through the whole window.
        if (seite->isAncestorOf(w) && istStopp(w) && w->isVisible() && w->isEnabled())
            return w;
    }
    return nullptr;
}

bool Tabfolge::fokussiereAnfang(QWidget *seite)
{
    QWidget *w = ersterStopp(seite);
    if (w)
        w->setFocus(Qt::OtherFocusReason);
    return w;
}
