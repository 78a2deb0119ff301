#pragma once

#include "Seite.h"

// Stands in for a tab screen that is not built yet: its app bar with the tab's title, nothing else.
class TabPlatzhalter : public Seite
{
    Q_OBJECT

public:
    explicit TabPlatzhalter(const QString &titel, QWidget *parent = nullptr);
};
