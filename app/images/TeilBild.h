#pragma once

#include "Teil.h"

#include <QWidget>

// A part's photo in a rounded square, or its category drawing when it has none (or the file is gone).
class TeilBild : public QWidget
{
    Q_OBJECT

public:
    TeilBild(const Teil &teil, qreal size, qreal radius, QWidget *parent = nullptr);

    // Tests anew whether the photo exists.
    void setzeTeil(const Teil &teil);
    bool zeigtFoto() const { return m_foto; }
    QSize sizeHint() const override;

    // For delegates: the same drawing into any square.
    static void male(QPainter &p, const QRectF &feld, qreal radius, const Teil &teil);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Teil m_teil;
    qreal m_size;
    qreal m_radius;
    bool m_foto = false;
};
