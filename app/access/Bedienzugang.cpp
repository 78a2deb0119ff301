#include "Bedienzugang.h"

#include "Ebenenzugang.h"
#include "Karte.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr char tippSignal[] = "korviTippSignal";
constexpr char einzelwahl[] = "korviEinzelwahl";
constexpr char nurAnzeigeMerkmal[] = "korviNurAnzeige";
constexpr char rolleMerkmal[] = "korviZugangsRolle";

// A widget's interface is made the first time anything asks, often while it is being built (setting a
// text or a name asks): one made before the widget got a role of its own is made anew.
void neuerZugang(QWidget *w)
{
    if (QAccessibleInterface *alt = QAccessible::queryAccessibleInterface(w))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(alt));
}

// A heading or a named group: Qt's widget interface with another role; a heading reads as its text.
class RollenZugang : public QAccessibleWidget
{
public:
    RollenZugang(QWidget *w, QAccessible::Role rolle) : QAccessibleWidget(w, rolle) {}

    QString text(QAccessible::Text art) const override
    {
        QString t = QAccessibleWidget::text(art);
        if (art == QAccessible::Name && t.isEmpty())
            if (const auto *l = qobject_cast<const QLabel *>(widget()))
                t = l->text();
        return t;
    }
};

// A clickable card or a tappable row: a button while it acts on a tap, a group of what it shows otherwise.
class TippZugang : public QAccessibleWidget
{
public:
    TippZugang(QWidget *w, QByteArray signal) : QAccessibleWidget(w, QAccessible::Button), m_signal(std::move(signal)) {}

    QAccessible::Role role() const override { return _tippbar() ? QAccessible::Button : QAccessible::Grouping; }

    QString text(QAccessible::Text art) const override
    {
        QString t = QAccessibleWidget::text(art);
        if (art != QAccessible::Name || !t.isEmpty() || !_tippbar())
            return t;
        // Without a name of its own, what it shows.
        QStringList teile;
        for (const QLabel *l : widget()->findChildren<QLabel *>())
            if (l->isVisibleTo(widget()) && !l->text().isEmpty())
                teile << l->text();
        return teile.join(u", "_s);
    }

    QAccessible::State state() const override
    {
        const QAccessible::State s = QAccessibleWidget::state();
        return Zugang::hinterEbene(widget()) ? Zugang::verdeckt(s) : s;
    }

    QStringList actionNames() const override
    {
        if (Zugang::hinterEbene(widget()))
            return {};
        if (!_tippbar())
            return QAccessibleWidget::actionNames();
        return {pressAction(), setFocusAction()};
    }

    void doAction(const QString &aktion) override
    {
        if (Zugang::hinterEbene(widget()))
            return;
        if (!_tippbar() || !widget()->isEnabled())
            return QAccessibleWidget::doAction(aktion);
        if (aktion == pressAction())
            QMetaObject::invokeMethod(widget(), m_signal.constData());
        else if (aktion == setFocusAction())
            widget()->setFocus(Qt::OtherFocusReason);
    }

private:
    bool _tippbar() const
    {
        if (const auto *karte = qobject_cast<const Karte *>(widget()); karte && m_signal == "geklickt")
            return karte->klickbar();
        return true;
    }

    QByteArray m_signal;
};

// A short message at the bottom of the window, announced as it appears.
class MeldungsZugang : public QAccessibleWidget
{
public:
    explicit MeldungsZugang(QWidget *w) : QAccessibleWidget(w, QAccessible::AlertMessage) {}
};

} // namespace

void Zugang::alsKnopf(QWidget *w, const char *signal)
{
    w->setProperty(tippSignal, QByteArray(signal));
    neuerZugang(w);
}

void Zugang::alsUeberschrift(QWidget *text)
{
    text->setProperty(rolleMerkmal, int(QAccessible::Heading));
    neuerZugang(text);
}

void Zugang::alsAbschnitt(QWidget *w)
{
    w->setProperty(rolleMerkmal, int(QAccessible::Grouping));
    neuerZugang(w);
}
void Zugang::alsEinzelwahl(QAbstractButton *knopf) { knopf->setProperty(einzelwahl, true); }

void Zugang::nurAnzeige(QAbstractButton *knopf)
{
    knopf->setProperty(nurAnzeigeMerkmal, true);
    knopf->setFocusPolicy(Qt::NoFocus);
}

bool Zugang::istEinzelwahl(const QWidget *w) { return w->property(einzelwahl).toBool(); }
bool Zugang::istNurAnzeige(const QWidget *w) { return w->property(nurAnzeigeMerkmal).toBool(); }

QAccessibleInterface *Zugang::bedienzugang(const QString &klasse, QWidget *w)
{
    if (const QVariant signal = w->property(tippSignal); signal.isValid())
        return new TippZugang(w, signal.toByteArray());
    if (const QVariant rolle = w->property(rolleMerkmal); rolle.isValid())
        return new RollenZugang(w, QAccessible::Role(rolle.toInt()));
    if (klasse == u"Karte"_s)
        return new TippZugang(w, "geklickt");
    if (klasse == u"Snackbar"_s)
        return new MeldungsZugang(w);
    return nullptr;
}
