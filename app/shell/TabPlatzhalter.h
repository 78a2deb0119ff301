#pragma once

#include <QWidget>

// Stands in for a tab screen that is not built yet: its top bar with the tab's title, nothing else.
class TabPlatzhalter : public QWidget
{
    Q_OBJECT

public:
    explicit TabPlatzhalter(const QString &titel, QWidget *parent = nullptr);
};
