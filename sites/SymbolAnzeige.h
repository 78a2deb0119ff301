#pragma once

#include "Icon.h"

#include <QWidget>

// One symbol of the icon font as a small widget, coloured from the current theme at every paint.
class SymbolAnzeige : public QWidget
{
    Q_OBJECT

public:
    SymbolAnzeige(const QString &name, int groesse, Icon::Farbwahl farbe, QWidget *parent = nullptr);

    QString name() const { return m_name; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_name;
    Icon::Farbwahl m_farbe;
};
