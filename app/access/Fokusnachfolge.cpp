#include "Fokusnachfolge.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// What is known of the focused control, read while it is whole: once it is being destroyed its class
// and its texts are gone.
struct FokusSpur
{
    QList<QPointer<QWidget>> vorfahren;  // from its parent up to the window
    QByteArray klasse;
    QString name;
    QPoint ort;  // its centre in the window
};

QString nameVon(const QWidget *w)
{
    if (!w->accessibleName().isEmpty())
        return w->accessibleName();
    if (const auto *k = qobject_cast<const QAbstractButton *>(w))
        return k->text();
    return w->objectName();
}

FokusSpur spurVon(QWidget *w)
{
    FokusSpur s;
    for (QWidget *p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
        s.vorfahren << p;
    s.klasse = w->metaObject()->className();
    s.name = nameVon(w);
    s.ort = w->mapTo(w->window(), w->rect().center());
    return s;
}

// The nearest ancestor that outlived the control, if the control's page is still there.
QWidget *bleibenderVorfahr(const FokusSpur &s)
{
    for (const QPointer<QWidget> &p : s.vorfahren) {
        if (!p)
            continue;
        // The window or a page stack left: the page itself went, which is not a rebuild.
        if (p->isWindow() || p->inherits("QStackedWidget") || !p->isVisible())
            return nullptr;
        return p;
    }
    return nullptr;
}

QWidget *nachfolger(const FokusSpur &s, QWidget *bereich)
{
    QWidget *bester = nullptr;
    int abstand = 0;
    const QWidget *fenster = bereich->window();
    for (QWidget *w : bereich->findChildren<QWidget *>()) {
        if (w->metaObject()->className() != s.klasse || !w->isVisible() || !w->isEnabled()
            || !(w->focusPolicy() & Qt::TabFocus) || nameVon(w) != s.name)
            continue;
        const int d = (w->mapTo(fenster, w->rect().center()) - s.ort).manhattanLength();
        if (!bester || d < abstand) {
            bester = w;
            abstand = d;
        }
    }
    return bester;
}

class FokusNachfolger : public QObject
{
public:
    using QObject::QObject;

    void fokusGeaendert(QWidget *jetzt)
    {
        // A control being destroyed gives up the focus first: the trail stays until another takes it.
        if (!jetzt)
            return;
        if (m_verbindung)
            disconnect(m_verbindung);
        m_spur = spurVon(jetzt);
        m_verbindung = connect(jetzt, &QObject::destroyed, this, [this] {
            const FokusSpur spur = m_spur;
            QPointer<QWidget> fenster = spur.vorfahren.isEmpty() ? nullptr : spur.vorfahren.last().data();
            // The new build stands once the code that replaced the old one has returned.
            QTimer::singleShot(0, this, [spur, fenster] { suche(spur, fenster, 4); });
        });
    }

private:
    static void suche(const FokusSpur &spur, const QPointer<QWidget> &fenster, int versuche)
    {
        if (!fenster || !fenster->isActiveWindow() || QApplication::focusWidget())
            return;
        QWidget *bereich = bleibenderVorfahr(spur);
        if (!bereich)
            return;
        if (QWidget *neu = nachfolger(spur, bereich)) {
            neu->setFocus(Qt::OtherFocusReason);
            return;
        }
        // A content loaded from a worker comes a little later.
        if (versuche > 1)
            QTimer::singleShot(50, bereich, [spur, fenster, versuche] { suche(spur, fenster, versuche - 1); });
    }

    FokusSpur m_spur;
    QMetaObject::Connection m_verbindung;
};

} // namespace

void Fokusnachfolge::installieren()
{
    static FokusNachfolger *nachfolge = nullptr;
    if (nachfolge)
        return;
    nachfolge = new FokusNachfolger(qApp);
    QObject::connect(qApp, &QApplication::focusChanged, nachfolge,
                     [](QWidget *, QWidget *jetzt) { nachfolge->fokusGeaendert(jetzt); });
}
