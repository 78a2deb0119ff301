#pragma once

#include "Seite.h"

// "Was ist neu": the changes of the last twenty versions, one card per version.
class ChangelogScreen : public Seite
{
    Q_OBJECT

public:
    explicit ChangelogScreen(QWidget *parent = nullptr);
};
