#include "KundeDetailScreen.h"

// Placeholder until the screen is built.
KundeDetailScreen::KundeDetailScreen(qint64, QWidget *parent) : Seite(QStringLiteral("Kunde"), parent) {}
