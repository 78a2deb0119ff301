#pragma once

class QWidget;

// Once after the first frame: a newer version is offered by a message that waits behind a shown one
// and stays until it is dismissed; anything else, failures included, shows nothing.
void autoUpdateCheck(QWidget *kontext);

// On request: every outcome is shown, a newer version in the offer dialog.
void sucheUpdate(QWidget *kontext);
