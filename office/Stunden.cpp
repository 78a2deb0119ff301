#include "Stunden.h"

// Placeholder until the hours row and dialog are built.
StundenZeile::StundenZeile(const StundenEintrag &, bool, QWidget *parent) : QWidget(parent) {}

void stundenErfassenDialog(QWidget *, qint64) {}
