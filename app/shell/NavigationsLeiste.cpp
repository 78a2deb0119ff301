/*
 * Lays out one bar-form NavEintrag per tab in a row of equal, expanding cells. The buttons sit in
 * a QButtonGroup whose ids are the tab indices, so idClicked passes the tab index straight on as
 * gewaehlt. setzeAuswahl only checks a button; setChecked causes no click, so it never emits
 * gewaehlt.
 */
#include "NavigationsLeiste.h"

#include "NavEintrag.h"
#include "Thema.h"

#include <QHBoxLayout>
#include <QPainter>

NavigationsLeiste::NavigationsLeiste(const QList<HauptTab> &tabs, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("navigationsLeiste"));
    // The height equals the bar-form item's size hint of 68.
    setFixedHeight(68);
    // Short bottom messages float above the bar, not over it.
    setProperty("snackUeber", true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    for (int i = 0; i < tabs.size(); ++i) {
        auto *eintrag = new NavEintrag(tabs[i].label, tabs[i].symbol);
        eintrag->setzeForm(NavEintrag::Form::Leiste);
        eintrag->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_gruppe.addButton(eintrag, i);
        layout->addWidget(eintrag);
    }
    connect(&m_gruppe, &QButtonGroup::idClicked, this, &NavigationsLeiste::gewaehlt);
}

void NavigationsLeiste::setzeAuswahl(int index)
{
    // An index with no button is ignored, which leaves the current selection.
    if (QAbstractButton *b = m_gruppe.button(index))
        b->setChecked(true);
}

void NavigationsLeiste::paintEvent(QPaintEvent *)
{
    // Elevation 3 of the surface shows as the tinted container tone.
    QPainter p(this);
    // The whole bar is filled, so the spacing between items shows the container tone.
    p.fillRect(rect(), Thema::i().rollen().surfaceContainer);
}
