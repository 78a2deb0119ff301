#pragma once

#include "Icon.h"

#include <QLabel>

// One line of plain text that ends in "…" when it does not fit. The whole text stays in text(), in the
// accessible name and, while it is cut, in the tooltip. Style rules for labels (the property stil)
// apply as to any label.
class ElidierterText : public QLabel
{
    Q_OBJECT

public:
    explicit ElidierterText(const QString &text = {}, QWidget *parent = nullptr);

    void setzeText(const QString &text);
    // A colour role to draw in instead of the style's text colour; followed when the theme changes.
    void setzeFarbe(Icon::Farbwahl farbe);
    // Whether the text is shown cut at the current width.
    bool gekuerzt() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString _zeile() const;
    void _aktualisiereTooltip();
    void _faerbe();

    Icon::Farbwahl m_farbe;
};
