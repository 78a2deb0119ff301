#pragma once

#include "Icon.h"

#include <QWidget>

// One line of plain text that ends in an ellipsis when it does not fit; the whole text stays readable
// through the tooltip and the accessible name.
class ElidierterText : public QWidget
{
    Q_OBJECT

public:
    explicit ElidierterText(QWidget *parent = nullptr);

    void setzeText(const QString &text);
    QString text() const { return m_text; }
    // The colour role it is drawn in; read at every paint, so it follows the theme.
    void setzeFarbe(Icon::Farbwahl farbe);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    Icon::Farbwahl m_farbe;
};
