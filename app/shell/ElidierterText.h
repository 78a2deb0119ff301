#pragma once

#include <QColor>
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
    void setzeFarbe(const QColor &farbe);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_farbe;
};
