#pragma once

#include "Seite.h"

class BaustelleDetailScreen : public Seite
{
    Q_OBJECT

public:
    explicit BaustelleDetailScreen(qint64 baustelleId, QWidget *parent = nullptr);
};
