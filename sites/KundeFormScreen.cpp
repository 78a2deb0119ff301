#include "KundeFormScreen.h"

// Placeholder until the screen is built.
KundeFormScreen::KundeFormScreen(std::optional<Kunde>, QWidget *parent) : Seite(QStringLiteral("Neuer Kunde"), parent) {}
