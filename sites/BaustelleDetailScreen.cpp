#include "BaustelleDetailScreen.h"

// Placeholder until the screen is built.
BaustelleDetailScreen::BaustelleDetailScreen(qint64, QWidget *parent) : Seite(QStringLiteral("Baustelle"), parent) {}
