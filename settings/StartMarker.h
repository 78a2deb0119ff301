#pragma once

// The two marker files in the documents folder that the start gates test: consent to the terms
// ("korvi_agb_ok") and the finished setup ("korvi_einrichtung_ok"). A marker's existence is what counts;
// it holds the local time it was written. The folder is asked of the platform each time.
// All four throw Fehler when the documents folder is missing or a marker cannot be written.

bool agbAkzeptiert();
void setzeAgbAkzeptiert();

bool einrichtungErledigt();
void setzeEinrichtungErledigt();
