#include "Bedienzugang.h"

#include "Karte.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr char tippSignal[] = "korviTippSignal";
constexpr char einzelwahl[] = "korviEinzelwahl";
constexpr char nurAnzeigeMerkmal[] = "korviNurAnzeige";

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

    QStringList actionNames() const override
    {
        if (!_tippbar())
            return QAccessibleWidget::actionNames();
        return {pressAction(), setFocusAction()};
    }

    void doAction(const QString &aktion) override
    {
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
    // Setting a name while the widget was being built made its interface already: the next one asked
    // for is made anew, as a button.
    if (QAccessibleInterface *alt = QAccessible::queryAccessibleInterface(w))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(alt));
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
    if (klasse == u"Karte"_s)
        return new TippZugang(w, "geklickt");
    if (klasse == u"Snackbar"_s)
        return new MeldungsZugang(w);
    return nullptr;
}
