#pragma once

#include <QAbstractButton>

class QPainter;

// Material's switch: a rounded track with a thumb that grows when on.
class Umschalter : public QAbstractButton
{
    Q_OBJECT

public:
    explicit Umschalter(QWidget *parent = nullptr);

    // The switch drawn into `feld` (52 × 32) as it shows `an`, for rows that carry one in their own paint.
    static void male(QPainter &p, const QRectF &feld, bool an, bool aktiv, bool hervorgehoben = false,
                     bool gedrueckt = false);

    QSize sizeHint() const override { return {52, 32}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;
};
