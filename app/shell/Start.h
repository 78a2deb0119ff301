#pragma once

// Runs the application: opens the store, applies the theme and shows the root screen.
int starteAnwendung(int argc, char *argv[]);

// Hands the settings tab the update check and the feedback dialog, which live in a library the tab does
// not link.
void verbindeAnschluesse();
