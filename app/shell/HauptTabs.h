#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

// A tab of the main frame: its label, its icon glyph and the factory of its screen.
struct HauptTab
{
    QString label;
    char32_t symbol;
    std::function<QWidget *()> erzeuge;
};

// The five tabs in their fixed order. The frame builds each screen once and keeps all alive;
// the tab screens of the subsystems replace the placeholders here.
const QList<HauptTab> &hauptTabs();
