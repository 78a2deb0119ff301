#include "BueroScreen.h"

#include "AngeboteTab.h"
#include "AusgabenTab.h"
#include "BueroSymbole.h"
#include "BueroTabLeiste.h"
#include "Icon.h"
#include "RechnungenTab.h"
#include "TermineTab.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
// A sideways drag this long, and clearly more sideways than up or down, turns the page.
constexpr int wischWeg = 80;
} // namespace

BueroScreen::BueroScreen(QWidget *parent) : Seite(u"Büro"_s, parent)
{
    setObjectName(u"BueroScreen"_s);
    auto *inhalt = new QWidget;
    auto *spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    m_leiste = new BueroTabLeiste;
    m_leiste->setObjectName(u"BueroTabs"_s);
    m_leiste->tab(BueroSymbole::terminNotiz, u"Termine"_s);
    m_leiste->tab(BueroSymbole::angebot, u"Angebote"_s);
    m_leiste->tab(Icon::euro, u"Rechnungen"_s);
    m_leiste->tab(BueroSymbole::beleg, u"Ausgaben"_s);
    spalte->addWidget(m_leiste);

    m_stapel = new QStackedWidget;
    m_termine = new TermineTab;
    m_angebote = new AngeboteTab;
    m_rechnungen = new RechnungenTab;
    m_ausgaben = new AusgabenTab;
    for (QWidget *tab : {static_cast<QWidget *>(m_termine), static_cast<QWidget *>(m_angebote),
                         static_cast<QWidget *>(m_rechnungen), static_cast<QWidget *>(m_ausgaben)})
        m_stapel->addWidget(tab);
    spalte->addWidget(m_stapel, 1);
    setzeInhalt(inhalt);

    connect(m_leiste, &BueroTabLeiste::gewaehlt, this, &BueroScreen::zeigeTab);
    zeigeTab(0);
    qApp->installEventFilter(this);
}

BueroScreen::~BueroScreen() { qApp->removeEventFilter(this); }

void BueroScreen::zeigeTab(int index)
{
    if (index < 0 || index >= m_stapel->count())
        return;
    m_leiste->setzeAktuell(index);
    m_stapel->setCurrentIndex(index);
    // The page deletes the button it replaces later; it must not show until then.
    if (QWidget *alt = Seite::fab())
        alt->hide();
    QWidget *fab = nullptr;
    if (index == 0)
        fab = m_termine->neuerFab();
    else if (index == 1)
        fab = m_angebote->neuerFab();
    else if (index == 3)
        fab = m_ausgaben->neuerFab();
    setzeFab(fab);
}

bool BueroScreen::eventFilter(QObject *objekt, QEvent *ereignis)
{
    const QEvent::Type art = ereignis->type();
    // Only the hand's own press and release count: a list dragged with the mouse lets its pressed card go
    // with a release of its own, far outside, the moment the drag begins.
    if ((art != QEvent::MouseButtonPress && art != QEvent::MouseButtonRelease) || !ereignis->spontaneous())
        return false;
    auto *w = qobject_cast<QWidget *>(objekt);
    if (!w || !m_stapel->isVisible() || !(w == m_stapel || m_stapel->isAncestorOf(w)))
        return false;
    const auto *maus = static_cast<QMouseEvent *>(ereignis);
    if (maus->button() != Qt::LeftButton)
        return false;
    const QPoint punkt = maus->globalPosition().toPoint();
    if (art == QEvent::MouseButtonPress) {
        m_wischStart = punkt;
        return false;
    }
    if (!m_wischStart)
        return false;
    const QPoint weg = punkt - *m_wischStart;
    m_wischStart.reset();
    if (qAbs(weg.x()) >= wischWeg && qAbs(weg.x()) > 2 * qAbs(weg.y()))
        zeigeTab(m_stapel->currentIndex() + (weg.x() < 0 ? 1 : -1));
    return false;
}
