/*
 * Implements a short message at the bottom centre of a window. zeige replaces the current message,
 * places the new one and slides and fades it in. A timer, the action button, a swipe or schliessen
 * slides and fades it out and deletes it. m_geht marks a message on its way out: aktuelle skips
 * such messages and placement stops for them. Resizes of the window (through the event filter) and
 * page changes of any Navigation in it place the message anew, above every visible widget marked
 * snackUeber. einreihen waits until the message in front is destroyed before it shows the next
 * one.
 */
#include "Snackbar.h"

#include "Dialoge.h"
#include "ElidierterText.h"
#include "Knoepfe.h"
#include "Navigation.h"
#include "Thema.h"
#include "Zugang.h"

#include <QAccessible>
#include <QGraphicsOpacityEffect>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {
// Distance from the window's side and bottom edges, and from a snackUeber widget (half of it
// there).
constexpr int abstand = 16;
constexpr int maxBreite = 640;
// Horizontal drag distance in pixels from which releasing closes the message.
constexpr int wischWeg = 48;
} // namespace

Snackbar::Snackbar(QWidget *fenster, const QString &text, const QString &aktion, std::function<void()> beiAktion)
    : QWidget(fenster)
{
    setObjectName(u"Snackbar"_s);
    setAccessibleName(text);
    setAttribute(Qt::WA_StyledBackground, false);
    const FarbRollen &r = Thema::i().rollen();
    auto *zeile = new QHBoxLayout(this);
    // Right margin 8 with an action button, 16 without.
    zeile->setContentsMargins(16, 6, aktion.isEmpty() ? 16 : 8, 6);
    zeile->setSpacing(8);
    m_text = new ElidierterText(text);
    m_text->setObjectName(u"SnackText"_s);
    m_text->setzeZeilen(3);
    m_text->setContentsMargins(0, 9, 0, 9);
    m_text->setMinimumHeight(36);
    m_text->setzeFarbe([](const FarbRollen &f) { return f.onInverseSurface; });
    zeile->addWidget(m_text, 1);
    if (!aktion.isEmpty()) {
        m_aktion = new QPushButton(Knoepfe::woertlich(aktion));
        m_aktion->setProperty("stil", u"text"_s);
        m_aktion->setStyleSheet(u"color: %1;"_s.arg(r.inversePrimary.name()));
        zeile->addWidget(m_aktion);
        // The message starts leaving before the action runs; the action goes to mitFehlerSnack
        // with the window as its context.
        connect(m_aktion, &QPushButton::clicked, this, [this, beiAktion] {
            schliessen();
            if (beiAktion)
                mitFehlerSnack(parentWidget(), beiAktion);
        });
    }
    // Watches the window for resizes; see eventFilter.
    fenster->installEventFilter(this);
    // A page coming back into view may bring a floating button the message must stay above.
    QList<Navigation *> stapel = fenster->findChildren<Navigation *>();
    if (auto *n = qobject_cast<Navigation *>(fenster))
        stapel << n;
    // Placement after a page change runs from the event loop, after the change has been handled,
    // and is skipped for a message that is leaving.
    for (Navigation *n : std::as_const(stapel))
        connect(n, &Navigation::seiteGewechselt, this, [this] {
            QTimer::singleShot(0, this, [this] {
                if (!m_geht)
                    _platziere();
            });
        });
}

Snackbar *Snackbar::aktuelle(QWidget *kontext)
{
    if (!kontext)
        return nullptr;
    // Only direct children of the window count, and leaving messages are skipped.
    for (Snackbar *s : kontext->window()->findChildren<Snackbar *>(Qt::FindDirectChildrenOnly))
        if (!s->m_geht)
            return s;
    return nullptr;
}

Snackbar *Snackbar::zeige(QWidget *kontext, const QString &text, const QString &aktion,
                          std::function<void()> beiAktion, int dauerMs)
{
    if (!kontext)
        return nullptr;
    // The current message starts leaving before the new one is made.
    if (Snackbar *alt = aktuelle(kontext))
        alt->schliessen();
    auto *s = new Snackbar(kontext->window(), text, aktion, std::move(beiAktion));
    // The message is placed at its target first, then moved 24 lower and made transparent; the
    // animation brings it up and to full opacity in 200 ms.
    s->_platziere();
    const QRect ziel = s->geometry();
    s->move(ziel.topLeft() + QPoint(0, 24));
    auto *deckkraft = new QGraphicsOpacityEffect(s);
    deckkraft->setOpacity(0);
    s->setGraphicsEffect(deckkraft);
    s->show();
    s->raise();
    // Read out at once, wherever the focus is: the message is gone after a few seconds.
    QAccessibleEvent meldung(s, QAccessible::Alert);
    Zugang::melde(&meldung);
    auto *gruppe = new QParallelAnimationGroup(s);
    auto *bewegung = new QPropertyAnimation(s, "pos", gruppe);
    bewegung->setDuration(200);
    bewegung->setEndValue(ziel.topLeft());
    bewegung->setEasingCurve(QEasingCurve::OutCubic);
    auto *blende = new QPropertyAnimation(deckkraft, "opacity", gruppe);
    blende->setDuration(200);
    blende->setEndValue(1.0);
    // Once the message is in, the opacity effect is removed, so later painting runs without it.
    connect(gruppe, &QAbstractAnimation::finished, s, [s] { s->setGraphicsEffect(nullptr); });
    // _platziere reads this to stop the slide-in when the target changes.
    s->m_einblenden = gruppe;
    gruppe->start(QAbstractAnimation::DeleteWhenStopped);
    // A dauerMs of 0 or less keeps the message until something closes it; einreihen passes 0.
    if (dauerMs > 0)
        QTimer::singleShot(dauerMs, s, &Snackbar::schliessen);
    return s;
}

void Snackbar::einreihen(QWidget *kontext, const QString &text, const QString &aktion,
                         std::function<void()> beiAktion)
{
    if (!kontext)
        return;
    Snackbar *vorne = aktuelle(kontext);
    if (!vorne) {
        zeige(kontext, text, aktion, std::move(beiAktion), 0);
        return;
    }
    // Asked again once the one in front is gone: it may have been replaced by another meanwhile.
    QPointer<QWidget> ziel(kontext);
    // The connection lives with the window, so there is no retry once the window is gone. ziel is
    // a QPointer, so a deleted context reads null later, and einreihen returns on null.
    connect(vorne, &QObject::destroyed, kontext->window(), [ziel, text, aktion, beiAktion] {
        // Queued once more, so the destruction has finished before aktuelle is asked again.
        QTimer::singleShot(0, ziel, [ziel, text, aktion, beiAktion] { einreihen(ziel, text, aktion, beiAktion); });
    });
}

QString Snackbar::text() const { return m_text->text(); }

void Snackbar::setzeText(const QString &text)
{
    m_text->setzeText(text);
    setAccessibleName(text);
}

void Snackbar::stehtSofort()
{
    // Moves straight to the target, ending a slide-in; does nothing for a leaving message.
    if (!m_geht)
        _platziere();
}

void Snackbar::schliessen()
{
    // A second call does nothing. m_geht is set at once, so aktuelle and placement ignore the
    // message during its 150 ms exit.
    if (m_geht)
        return;
    m_geht = true;
    auto *deckkraft = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(deckkraft);
    auto *gruppe = new QParallelAnimationGroup(this);
    auto *bewegung = new QPropertyAnimation(this, "pos", gruppe);
    bewegung->setDuration(150);
    bewegung->setEndValue(pos() + QPoint(0, 24));
    auto *blende = new QPropertyAnimation(deckkraft, "opacity", gruppe);
    blende->setDuration(150);
    blende->setStartValue(1.0);
    blende->setEndValue(0.0);
    // The message is deleted once the slide-out has finished.
    connect(gruppe, &QAbstractAnimation::finished, this, &QObject::deleteLater);
    gruppe->start(QAbstractAnimation::DeleteWhenStopped);
}

void Snackbar::verschwindeSofort()
{
    // Also works on a message that is already leaving; it vanishes without animation.
    m_geht = true;
    hide();
    deleteLater();
}

QRect Snackbar::_ziel() const
{
    const QWidget *fenster = parentWidget();
    // The bottom line is 16 above the window's lower edge, or 8 above the top of a visible
    // snackUeber widget, whichever is higher. For window height 800 and a floating button at y
    // 700: min(784, 692) = 692.
    int unten = fenster->height() - abstand;
    for (QWidget *w : fenster->findChildren<QWidget *>())
        if (w->property("snackUeber").toBool() && w->isVisible())
            unten = qMin(unten, w->mapTo(fenster, QPoint(0, 0)).y() - abstand / 2);
    // The width is the window width less 16 on each side, at most 640. A 500-wide window gives
    // 468, which starts at x 16.
    const int breite = qMin(maxBreite, fenster->width() - 2 * abstand);
    // The height comes from height-for-width when the layout supports it, so wrapped text gets its
    // lines at this width.
    const int hoehe = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(breite) : sizeHint().height();
    return QRect((fenster->width() - breite) / 2, unten - hoehe, breite, hoehe);
}

void Snackbar::_platziere()
{
    // A new place ends the sliding in; it would otherwise finish at the old one.
    if (m_einblenden) {
        // The slide-in stops where it is, and removing the effect shows the message at full
        // opacity.
        m_einblenden->stop();
        setGraphicsEffect(nullptr);
    }
    setGeometry(_ziel());
}

void Snackbar::mousePressEvent(QMouseEvent *ereignis)
{
    if (ereignis->button() == Qt::LeftButton && !m_geht)
        m_wischStart = qRound(ereignis->globalPosition().x());
}

void Snackbar::mouseMoveEvent(QMouseEvent *ereignis)
{
    // Follows the pointer horizontally from the target x; y stays where it is.
    if (m_wischStart && !m_geht)
        move(_ziel().x() + qRound(ereignis->globalPosition().x()) - *m_wischStart, y());
}

void Snackbar::mouseReleaseEvent(QMouseEvent *ereignis)
{
    if (!m_wischStart || m_geht)
        return;
    const int weg = qRound(ereignis->globalPosition().x()) - *m_wischStart;
    m_wischStart.reset();
    // A drag of 48 or more to either side closes the message; a shorter one snaps back. A 30-pixel
    // drag to the right returns it to its place.
    if (qAbs(weg) >= wischWeg)
        schliessen();
    else
        _platziere();
}

bool Snackbar::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // Only the window's own resizes place the message anew, and only while it is not leaving; the
    // event always passes on.
    if (objekt == parentWidget() && ereignis->type() == QEvent::Resize && !m_geht)
        _platziere();
    return QWidget::eventFilter(objekt, ereignis);
}

void Snackbar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const FarbRollen &r = Thema::i().rollen();
    QPainterPath form;
    // Drawn by hand as a rounded rectangle with radius 12 in the theme's inverse surface colour,
    // since the styled background is off.
    form.addRoundedRect(QRectF(rect()), 12, 12);
    p.fillPath(form, r.inverseSurface);
}
