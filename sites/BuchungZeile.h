#pragma once

#include "Buchung.h"

#include <QWidget>

// Placeholder until the booking row is built with the part screens.
class BuchungZeile : public QWidget
{
    Q_OBJECT

public:
    BuchungZeile(const Buchung &buchung, bool mitTeil, QWidget *parent = nullptr);
};
