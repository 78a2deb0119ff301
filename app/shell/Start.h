#pragma once

// Runs the application: opens the store, applies the theme and shows the root screen.
int starteAnwendung(int argc, char *argv[]);

// Hands the settings tab the update check, the feedback dialog and the transfer page, which live in
// libraries the tab does not link.
void verbindeAnschluesse();
