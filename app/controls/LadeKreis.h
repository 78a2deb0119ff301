/*
 * Declares the indeterminate spinner, which paints an animated arc sized by a diameter.
 */
#pragma once

#include <QWidget>

class QVariantAnimation;

// The indeterminate circular progress indicator, in the primary colour.
class LadeKreis : public QWidget
{
    Q_OBJECT

public:
    // The diameter sets the size hint and the pen width; the circle shrinks to fit a smaller
    // widget.
    explicit LadeKreis(int durchmesser = 40, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    int m_durchmesser;
    qreal m_phase = 0;
    QVariantAnimation *m_animation;
};
