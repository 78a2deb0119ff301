#pragma once

#include <QAbstractButton>

// Material's switch: a rounded track with a thumb that grows when on.
class Umschalter : public QAbstractButton
{
    Q_OBJECT

public:
    explicit Umschalter(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {52, 32}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;
};
