#include "TeilDetailScreen.h"

// Placeholder until the screen is built.
TeilDetailScreen::TeilDetailScreen(qint64, QWidget *parent) : Seite(QStringLiteral("Teil"), parent) {}
