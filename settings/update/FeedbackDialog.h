#pragma once

class QWidget;

// Asks for the kind ("Fehler", "Wunsch", "Frage") and the text, sends it and tells how it went.
// A blank text sends nothing and shows nothing.
void feedbackDialog(QWidget *kontext);
