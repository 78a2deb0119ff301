#pragma once

class QDialog;
class QWidget;

// Gives a dialog that opens as a window of its own (a file dialog) at most the size of the window it
// belongs to and lays it over that window: its own size is wider than a phone-sized window.
void passeInFenster(QDialog *dialog, const QWidget *fenster);
