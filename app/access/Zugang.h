#pragma once

#include <functional>

class QAccessibleEvent;

// What screen readers and tooltips get of every screen, installed once for the application:
// a drop-down is announced by its label (its accessible name), its choice as its value and text, its
// entries as its children (AuswahlZugang.h); a clickable card or row is a button, a short message an
// alert, a choice of one a radio button (Bedienzugang.h); a checkable button (tab, chip, segment,
// switch) chosen through its accessibility action is clicked, as with the mouse, so the screen acts on
// it; a list of painted rows offers each row's actions (ListenZugang.h); a dialog or sheet drawn inside
// the window is a child of the window while shown, above the page; an open menu is a child of the
// application, opened by the keyboard or a screen reader starts on its first entry, and closes when an
// entry is chosen; a tooltip is plain text everywhere, also when it looks like markup, and is shown
// exactly as written.
namespace Zugang {
void installieren();

// Tells assistive technology what changed (a focused row, a value). A test listens in instead; without
// a listener it goes to the system again.
void melde(QAccessibleEvent *ereignis);
void setzeHoerer(std::function<void(QAccessibleEvent *)> hoerer);
}
