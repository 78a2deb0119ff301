#pragma once

#include "HauptTabs.h"

#include <QButtonGroup>
#include <QWidget>

// The bottom navigation bar of narrow windows: the five destinations side by side, icon over label.
class NavigationsLeiste : public QWidget
{
    Q_OBJECT

public:
    explicit NavigationsLeiste(const QList<HauptTab> &tabs, QWidget *parent = nullptr);

    void setzeAuswahl(int index);
    int auswahl() const { return m_gruppe.checkedId(); }

signals:
    void gewaehlt(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QButtonGroup m_gruppe;
};
