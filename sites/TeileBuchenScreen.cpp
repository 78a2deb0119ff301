#include "TeileBuchenScreen.h"

// Placeholder until the screen is built.
TeileBuchenScreen::TeileBuchenScreen(qint64, const QString &, QWidget *parent) : Seite(QStringLiteral("Teile buchen"), parent) {}
