/*
 * Builds the main frame: one screen per tab of hauptTabs in a stacked widget, the demo strip above
 * it, the bottom bar below it, and the rail with its divider on the left. Both navigations report
 * a choice through setzeTab, which keeps the stack and both selections in step. On construction
 * and on every resize, _passeNavigationAn picks the navigation form from the frame's width. It
 * then shows either the rail with its divider or the bar, never both.
 */
#include "HauptRahmen.h"

#include "HauptTabs.h"
#include "NavigationsLeiste.h"
#include "NavigationsRail.h"
#include "Karte.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
// Widths are the frame's own, in pixels, and each bound is inclusive: 719 gives the bar, 720 the
// collapsed rail, 1080 the extended rail.
constexpr int railAb = 720;
constexpr int erweitertAb = 1080;
} // namespace

HauptRahmen::HauptRahmen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"hauptRahmen"_s);
    const QList<HauptTab> &tabs = hauptTabs();

    m_inhalt = new QStackedWidget;
    m_inhalt->setObjectName(u"tabInhalt"_s);
    // Each factory runs once here, in list order, so stack index i is tab i; the navigations use
    // the same indices as their button ids.
    for (const HauptTab &t : tabs)
        m_inhalt->addWidget(t.erzeuge());

    m_demo = new QLabel(u"DEMOMODUS — Beispieldaten (abschalten unter Mehr)"_s);
    m_demo->setObjectName(u"demoStreifen"_s);
    m_demo->setAlignment(Qt::AlignCenter);
    m_demo->setWordWrap(true);
    // Amber 700 under near-black text: the strip must read as a warning in light and dark themes alike.
    m_demo->setStyleSheet(u"QLabel#demoStreifen { background: #FFA000; color: rgba(0, 0, 0, 222);"
                          u" font-size: 12px; font-weight: 700; padding: 6px 12px; }"_s);
    m_demo->hide();

    // Both navigations are built from the same tab list, so their item counts match the stack's.
    m_rail = new NavigationsRail(tabs);
    m_trenner = trenner(true);
    m_trenner->setObjectName(u"railTrenner"_s);
    m_trenner->setFixedWidth(1);
    m_leiste = new NavigationsLeiste(tabs);

    auto *spalte = new QVBoxLayout;
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    spalte->addWidget(m_demo);
    spalte->addWidget(m_inhalt, 1);
    spalte->addWidget(m_leiste);

    auto *zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);
    zeile->addWidget(m_rail);
    zeile->addWidget(m_trenner);
    zeile->addLayout(spalte, 1);

    connect(m_rail, &NavigationsRail::gewaehlt, this, &HauptRahmen::setzeTab);
    connect(m_leiste, &NavigationsLeiste::gewaehlt, this, &HauptRahmen::setzeTab);
    // Selecting tab 0 here checks it in both navigations before the first resize, so whichever
    // form is shown starts with a selection.
    setzeTab(0);
    _passeNavigationAn();
}

void HauptRahmen::setzeTab(int index)
{
    // Out-of-range indices are ignored and leave the current tab and both selections unchanged.
    if (index < 0 || index >= m_inhalt->count())
        return;
    m_tab = index;
    m_inhalt->setCurrentIndex(index);
    m_rail->setzeAuswahl(index);
    m_leiste->setzeAuswahl(index);
}

QWidget *HauptRahmen::tabScreen(int index) const { return m_inhalt->widget(index); }

void HauptRahmen::setzeDemo(bool an) { m_demo->setVisible(an); }

void HauptRahmen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _passeNavigationAn();
}

void HauptRahmen::_passeNavigationAn()
{
    const int breite = width();
    // For example, a width of 900 is below 1080 but at least 720, so the collapsed rail is chosen.
    m_navigation = breite >= erweitertAb ? Navigation::RailErweitert
                   : breite >= railAb    ? Navigation::Rail
                                         : Navigation::Leiste;
    const bool rail = m_navigation != Navigation::Leiste;
    m_rail->setVisible(rail);
    m_trenner->setVisible(rail);
    m_leiste->setVisible(!rail);
    // The rail's form is only set while the rail is shown; a hidden rail keeps its last form until
    // a width of 720 or more brings it back and sets it again.
    if (rail)
        m_rail->setzeErweitert(m_navigation == Navigation::RailErweitert);
}
