#pragma once

// Runs the application: opens the store, applies the theme and shows the root screen.
int starteAnwendung(int argc, char *argv[]);
