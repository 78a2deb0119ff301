#pragma once

#include "Seite.h"

class TeileBuchenScreen : public Seite
{
    Q_OBJECT

public:
    explicit TeileBuchenScreen(qint64 baustelleId, const QString &name, QWidget *parent = nullptr);
};
