#pragma once

#include <QFrame>

// Material's card as the theme has it: flat, surface container low, corner radius 16 and a fine
// outline. A clickable card reports clicks and shows the hover and press layers.
class Karte : public QFrame
{
    Q_OBJECT

public:
    explicit Karte(QWidget *parent = nullptr);

    void setzeKlickbar(bool klickbar);

signals:
    void geklickt();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *ereignis) override;
    void mouseReleaseEvent(QMouseEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;
    bool event(QEvent *ereignis) override;

private:
    bool m_klickbar = false;
    bool m_gedrueckt = false;
};

// A divider line in outline variant; senkrecht for a vertical one.
QFrame *trenner(bool senkrecht = false, QWidget *parent = nullptr);
