#pragma once

#include <QFont>
#include <QLabel>
#include <QString>

// A figure in large type for a narrow column: where it does not fit, the type shrinks, down to a
// smallest size, and below that the figure ends in "…". The whole figure stays in text() and in the
// accessible name.
struct PassendeZahl
{
    QFont schrift;
    QString text;
};
PassendeZahl passendeZahl(const QString &text, const QFont &schrift, int breite, int kleinstePixel);

class ZahlText : public QLabel
{
    Q_OBJECT

public:
    explicit ZahlText(const QString &text = {}, QWidget *parent = nullptr);

    void setzeText(const QString &text);
    // The type and text as drawn at the current width.
    PassendeZahl gezeigt() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
};
