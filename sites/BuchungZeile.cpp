#include "BuchungZeile.h"

// Placeholder until the booking row is built with the part screens.
BuchungZeile::BuchungZeile(const Buchung &, bool, QWidget *parent) : QWidget(parent) {}
