#pragma once

// Runs the application: opens the store, applies the theme and shows the root screen.
int starteAnwendung(int argc, char *argv[]);

// Everything before the first window: the store, the day's backup, the theme. When a step fails, a message
// box says why the start ends, and the result is false.
bool bereiteStartVor();

// Hands the settings tab the update check, the feedback dialog and the transfer page, which live in
// libraries the tab does not link.
void verbindeAnschluesse();
