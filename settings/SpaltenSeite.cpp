/*
 * Centres a single column in a scroll area. The inner surface holds stretches on all four sides
 * around the column widget, so it stays centred when there is spare room. When the window is
 * smaller than the column, the resizable content triggers vertical scrolling.
 */
#include "SpaltenSeite.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

SpaltenSeite::SpaltenSeite(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // Horizontal scrolling is never offered; the column narrows with the window instead.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not a Tab stop of its own, which would say nothing; it scrolls to what Tab reaches.
    setFocusPolicy(Qt::NoFocus);

    auto *flaeche = new QWidget;
    flaeche->setObjectName(u"spaltenFlaeche"_s);
    m_spaltenWidget = new QWidget;
    m_spaltenWidget->setObjectName(u"spalte"_s);
    // The maximum of 440 includes the 28-pixel margins on each side, which leaves at most 384 for
    // the content.
    m_spaltenWidget->setMaximumWidth(440);
    m_spalte = new QVBoxLayout(m_spaltenWidget);
    m_spalte->setContentsMargins(28, 28, 28, 28);
    m_spalte->setSpacing(0);

    auto *waagrecht = new QHBoxLayout;
    waagrecht->setContentsMargins(0, 0, 0, 0);
    waagrecht->addStretch(1);
    // The factor 100 against 1 on each side gives the column nearly all the width until it reaches
    // 440. After that, the two equal stretches split the remainder, which centres it.
    waagrecht->addWidget(m_spaltenWidget, 100);
    waagrecht->addStretch(1);

    auto *senkrecht = new QVBoxLayout(flaeche);
    senkrecht->setContentsMargins(0, 0, 0, 0);
    // The equal stretches above and below centre the column vertically when the window is taller
    // than its content.
    senkrecht->addStretch(1);
    senkrecht->addLayout(waagrecht);
    senkrecht->addStretch(1);
    setWidget(flaeche);
}
