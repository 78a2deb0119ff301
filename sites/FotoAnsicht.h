#pragma once

#include "ZoomBild.h"

#include <QWidget>

class QLabel;

// A part's photo full screen on black: zoomed by pinching, by the mouse wheel or a double click, and
// moved by dragging.
class FotoAnsicht : public QWidget
{
    Q_OBJECT

public:
    FotoAnsicht(const QString &pfad, const QString &titel, QWidget *parent = nullptr);

    QString titel() const;
    qreal zoom() const;
    ZoomBild *bild() const { return m_bild; }

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *ereignis) override;

private:
    QLabel *m_titel;
    ZoomBild *m_bild;
};
