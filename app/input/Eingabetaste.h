#pragma once

class QWidget;

// Enter presses the focused button, as Space does: Qt leaves Enter to a dialog's default button, so
// outside dialogs it went on to whatever held the button (a card, a list row) and acted there. Installed
// once for the application.
namespace Eingabetaste {
void installieren();
// For a button that handles Enter itself (a day of the calendar chooses and lets the dialog confirm).
void selbstBehandelt(QWidget *knopf);
}
