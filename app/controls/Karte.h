#pragma once

#include "Icon.h"

#include <QFrame>

// Material's card as the theme has it: flat, surface container low, corner radius 16 and a fine
// outline; a filled card takes a colour role of its own and has no outline. A clickable card reports
// clicks and shows the hover and press layers; a screen reader meets it as a button.
class Karte : public QFrame
{
    Q_OBJECT

public:
    explicit Karte(QWidget *parent = nullptr);

    void setzeKlickbar(bool klickbar);
    bool klickbar() const { return m_klickbar; }
    // The fill, read at every paint so it follows the theme; none returns to surface container low.
    void setzeFuellung(Icon::Farbwahl fuellung);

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
    Icon::Farbwahl m_fuellung;
};

// A divider line in outline variant; senkrecht for a vertical one.
QFrame *trenner(bool senkrecht = false, QWidget *parent = nullptr);
