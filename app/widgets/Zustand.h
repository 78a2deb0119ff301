#pragma once

#include <QWidget>

// Focus shows as a state layer only when it came by keyboard, not after every click.
inline bool tastaturFokus(const QWidget *w)
{
    return w->hasFocus() && w->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}
