#include "Zugang.h"

#include "AnwendungsZugang.h"
#include "AuswahlZugang.h"
#include "Bedienzugang.h"
#include "Ebenenzugang.h"
#include "Knoepfe.h"
#include "ListenZugang.h"
#include "MenueEintragZugang.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHelpEvent>
#include <QMenu>
#include <QStackedWidget>
#include <QTextDocument>
#include <QToolTip>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The application's own buttons (tabs, chips, segments, switches, rows). Qt's "toggle" flips the checked
// state without the click every screen listens to, so a tab would be checked while the old page stays;
// here toggling is the same click as with the mouse or the space key. Whether a button is checkable is
// read at each call: the interface is made while the button is still being built.
class EigenerKnopf : public QAccessibleWidget
{
public:
    explicit EigenerKnopf(QAbstractButton *knopf) : QAccessibleWidget(knopf, QAccessible::Button) {}

    QAccessible::Role role() const override
    {
        const QAbstractButton *k = _knopf();
        if (Zugang::istNurAnzeige(k))
            return QAccessible::StaticText;
        if (!k->isCheckable())
            return QAccessible::Button;
        const bool einer = k->autoExclusive() || (k->group() && k->group()->exclusive()) || Zugang::istEinzelwahl(k);
        return einer ? QAccessible::RadioButton : QAccessible::CheckBox;
    }

    QString text(QAccessible::Text art) const override
    {
        QString t = QAccessibleWidget::text(art);
        if (art == QAccessible::Name && t.isEmpty())
            t = _knopf()->text().isEmpty() ? _knopf()->toolTip() : _knopf()->text();
        return t;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = _knopf()->isCheckable();
        s.checked = _knopf()->isChecked();
        s.pressed = _knopf()->isDown();
        return Zugang::hinterEbene(widget()) ? Zugang::verdeckt(s) : s;
    }

    QStringList actionNames() const override
    {
        if (Zugang::istNurAnzeige(_knopf()) || Zugang::hinterEbene(widget()))
            return {};
        if (_knopf()->isCheckable())
            return {toggleAction(), pressAction()};
        return {pressAction()};
    }

    void doAction(const QString &aktion) override
    {
        if ((aktion == toggleAction() || aktion == pressAction()) && _knopf()->isEnabled()
            && !Zugang::istNurAnzeige(_knopf()) && !Zugang::hinterEbene(widget())) {
            // As a click gives it: the page the button opens hands the focus back to it, not to the
            // control that held it before the screen reader went on.
            if (_knopf()->focusPolicy() & Qt::ClickFocus)
                _knopf()->setFocus(Qt::OtherFocusReason);
            _knopf()->click();
        }
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QAbstractButton *_knopf() const { return static_cast<QAbstractButton *>(widget()); }
};

// A test's listener in place of the system's assistive technology.
std::function<void(QAccessibleEvent *)> &hoerer()
{
    static std::function<void(QAccessibleEvent *)> h;
    return h;
}

QAccessibleInterface *fabrik(const QString &klasse, QObject *objekt)
{
    if (objekt && objekt == qApp)
        return klasse == u"QApplication"_s ? new AnwendungsZugang : nullptr;
    if (klasse == u"QAction"_s) {
        auto *eintrag = static_cast<QAction *>(objekt);
        for (QObject *o : eintrag->associatedObjects())
            if (auto *menue = qobject_cast<QMenu *>(o))
                return new MenueEintragZugang(menue, eintrag);
        return nullptr;
    }
    if (!objekt || !objekt->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(objekt);
    if (klasse == u"QComboBox"_s)
        return new AuswahlZugang(static_cast<QComboBox *>(w));
    // Before Qt answers for item views and their viewports.
    if (klasse == u"QAbstractItemView"_s || klasse == u"QWidget"_s)
        if (QAccessibleInterface *liste = ListenZugang::fuer(w))
            return liste;
    if (QAccessibleInterface *eigenes = Zugang::bedienzugang(klasse, w))
        return eigenes;
    // Asked class by class from the object's own up: Qt's buttons are answered at their own class, so
    // what arrives at QAbstractButton itself is one of ours, with or without a meta object of its own.
    if (klasse == u"QAbstractButton"_s)
        return new EigenerKnopf(static_cast<QAbstractButton *>(w));
    if (klasse == u"QStackedWidget"_s)
        return new StapelZugang(static_cast<QStackedWidget *>(w));
    if (klasse == u"Ueberlagerung"_s)
        return new UeberlagerungZugang(w);
    return nullptr;
}

// Shows tooltips that Qt would read as rich text escaped, so they appear as written.
class KlartextTipps : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (ereignis->type() != QEvent::ToolTip || !objekt->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(objekt);
        const auto *hilfe = static_cast<QHelpEvent *>(ereignis);
        QString tipp = w->toolTip();
        if (auto *liste = qobject_cast<QAbstractItemView *>(w->parentWidget()); liste && liste->viewport() == w)
            tipp = liste->indexAt(hilfe->pos()).data(Qt::ToolTipRole).toString();
        if (tipp.isEmpty() || !Qt::mightBeRichText(tipp))
            return false;
        QToolTip::showText(hilfe->globalPos(), Knoepfe::tippAlsHtml(tipp), w);
        return true;
    }
};

// A menu opened by the keyboard or a screen reader starts on its first entry, which is then announced
// and from which the arrow keys go on; one opened by the mouse shows no entry chosen.
class MenueAnfang : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        switch (ereignis->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // Until the click has been handled: what it opens, it opens before the loop turns again.
            if (!std::exchange(m_imKlick, true))
                QMetaObject::invokeMethod(this, [this] { m_imKlick = false; }, Qt::QueuedConnection);
            break;
        case QEvent::Show:
            if (auto *menue = qobject_cast<QMenu *>(objekt); menue && !menue->activeAction() && !_vonDerMaus())
                for (QAction *a : menue->actions())
                    if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
                        menue->setActiveAction(a);
                        break;
                    }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A menu opens within the handling of the click that asks for it, or while a long press holds.
    bool _vonDerMaus() const { return m_imKlick || QGuiApplication::mouseButtons() != Qt::NoButton; }

    bool m_imKlick = false;
};

} // namespace

void Zugang::melde(QAccessibleEvent *ereignis)
{
    if (hoerer())
        hoerer()(ereignis);
    else
        QAccessible::updateAccessibility(ereignis);
}

void Zugang::setzeHoerer(std::function<void(QAccessibleEvent *)> h) { hoerer() = std::move(h); }

void Zugang::installieren()
{
    static bool drin = false;
    if (drin)
        return;
    drin = true;
    QAccessible::installFactory(fabrik);
    qApp->installEventFilter(new KlartextTipps(qApp));
    qApp->installEventFilter(new MenueAnfang(qApp));
}
