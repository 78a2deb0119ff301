#pragma once

class QWidget;
class RepoBuilderBasis;

// At the start every data view waits with its first load until the window has painted its first frame
// (with the spinners in place of the data); then the views on screen load, and once their data is painted
// the hidden tabs' views do. The window appears at once, and what the user sees is read first.
namespace ErstesBild {

// Holds the loads until `fenster` has painted (or a moment has passed without it).
void abwarten(QWidget *fenster);

// True when the view is to wait; it loads again when its turn comes.
bool zurueckstellen(RepoBuilderBasis *daten);

} // namespace ErstesBild
