#pragma once

#include "Seite.h"

class KundeDetailScreen : public Seite
{
    Q_OBJECT

public:
    explicit KundeDetailScreen(qint64 kundeId, QWidget *parent = nullptr);
};
