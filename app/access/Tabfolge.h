#pragma once

class QWidget;

// The Tab order of a page as it stands on the screen. Qt orders the Tab stops by when they were made, so
// rows a block rebuilds after a save (the site's address and customer) came after everything below them.
namespace Tabfolge {

// Orders the Tab stops inside `wurzel` as its layouts place them: down a column, along a row, a widget
// outside any layout (a floating button) after its parent's laid-out ones. A Tab stop's own insides keep
// their order.
void ordne(QWidget *wurzel);

// Keeps the page ordered: after widgets were added inside it, once the code that added them returned.
void folgen(QWidget *seite);

// A page's scroll area: no Tab stop while its content holds one (Tab scrolls to what it reaches), else
// the one stop of the content, named by the page, so the keyboard can scroll a page of text.
void alsSeitenflaeche(QWidget *flaeche);

// The first control of `seite` that Tab reaches (shown, enabled, a Tab stop), or nullptr.
QWidget *ersterStopp(QWidget *seite);
// Gives it the focus: where the focus would otherwise be lost (a screen that went), it lands on what
// is shown. False when the page has none.
bool fokussiereAnfang(QWidget *seite);

} // namespace Tabfolge
