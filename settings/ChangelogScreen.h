#pragma once

#include <QWidget>

// "Was ist neu": the changes of the last twenty versions, one card per version.
class ChangelogScreen : public QWidget
{
    Q_OBJECT

public:
    explicit ChangelogScreen(QWidget *parent = nullptr);

signals:
    void zurueck();
};
