#pragma once

#include "Seite.h"

class TeilDetailScreen : public Seite
{
    Q_OBJECT

public:
    explicit TeilDetailScreen(qint64 teilId, QWidget *parent = nullptr);
};
