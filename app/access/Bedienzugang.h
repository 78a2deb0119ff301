#pragma once

class QAbstractButton;
class QAccessibleInterface;
class QString;
class QWidget;

// What a screen reader meets of the controls that are not Qt's own: a widget that acts on a tap (a
// clickable card, a tappable row) is a button with a press action; a short message is an alert; a
// choice of one among several is a radio button; a row drawn like a button that only shows information
// is a text; a step's title is a heading and the step a named group.
namespace Zugang {

// A widget that acts on a tap without being a button: pressing it through accessibility emits its
// signal `signal` (a signal without arguments, by name, e.g. "clicked").
void alsKnopf(QWidget *w, const char *signal);
// A checkable button that is one choice of several (a calendar day, a colour, a filter of one kind).
void alsEinzelwahl(QAbstractButton *knopf);
// A button-shaped row that only shows its text: neither a button nor a Tab stop.
void nurAnzeige(QAbstractButton *knopf);

// A text that heads a page or a step: a heading.
void alsUeberschrift(QWidget *text);
// A part of a screen named by its accessible name (a step of the setup): a group, whose name a screen
// reader says as the focus comes into it.
void alsAbschnitt(QWidget *w);

bool istEinzelwahl(const QWidget *w);
bool istNurAnzeige(const QWidget *w);

// The interface of such a widget for the accessibility factory, else nullptr.
QAccessibleInterface *bedienzugang(const QString &klasse, QWidget *w);

} // namespace Zugang
