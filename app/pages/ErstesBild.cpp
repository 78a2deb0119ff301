#include "ErstesBild.h"

#include "RepoBuilder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace ErstesBild {

namespace {

enum class Stufe { Offen, ErstesBild, Sichtbare };
Stufe stufe = Stufe::Offen;

QList<QPointer<RepoBuilderBasis>> &zurueckgestellt()
{
    static QList<QPointer<RepoBuilderBasis>> liste;
    return liste;
}

// Lets the views wait no longer: with `nurSichtbare` only those on screen, the others wait on.
void lade(bool nurSichtbare)
{
    QList<QPointer<RepoBuilderBasis>> warten;
    const QList<QPointer<RepoBuilderBasis>> liste = std::exchange(zurueckgestellt(), {});
    for (const QPointer<RepoBuilderBasis> &daten : liste) {
        if (!daten)
            continue;
        if (nurSichtbare && !daten->isVisible())
            warten.append(daten);
        else
            daten->neuLaden();
    }
    zurueckgestellt() = warten;
}

// The hidden views' turn, posted at the priority of the window's paint request: the views on screen
// have applied their data by then and asked for their paint, which comes first.
class Verdeckte : public QObject
{
public:
    using QObject::QObject;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        stufe = Stufe::Offen;
        lade(false);
        deleteLater();
        return true;
    }
};

// The views on screen load once the first frame has reached the screen. A window whose page covers it
// all (the page stack) is never painted itself, only its children are: so the first paint of any widget
// in the window counts, watched for at the application while the window waits.
class Maler : public QObject
{
public:
    Maler(QWidget *fenster, Verdeckte *danach) : QObject(fenster), m_fenster(fenster), m_danach(danach)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    void sichtbareLaden()
    {
        if (stufe != Stufe::ErstesBild)
            return;
        stufe = Stufe::Sichtbare;
        lade(true);
        // Queued behind the loads just started.
        QMetaObject::invokeMethod(m_danach, [danach = m_danach] {
            QCoreApplication::postEvent(danach, new QEvent(QEvent::User), Qt::LowEventPriority);
        }, Qt::QueuedConnection);
        deleteLater();
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && objekt->isWidgetType()
            && static_cast<QWidget *>(objekt)->window() == m_fenster)
            QMetaObject::invokeMethod(this, &Maler::sichtbareLaden, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget *m_fenster;
    QPointer<Verdeckte> m_danach;
};

} // namespace

void abwarten(QWidget *fenster)
{
    stufe = Stufe::ErstesBild;
    auto *maler = new Maler(fenster, new Verdeckte(fenster));
    // A window that is never painted (started minimised) must not stay without data.
    QTimer::singleShot(2000, maler, &Maler::sichtbareLaden);
}

bool zurueckstellen(RepoBuilderBasis *daten)
{
    if (stufe == Stufe::Offen || (stufe == Stufe::Sichtbare && daten->isVisible()))
        return false;
    zurueckgestellt().append(daten);
    return true;
}

} // namespace ErstesBild
