#pragma once

#include <QWidget>

class Umschalter;

// A switch with a title and a muted explanation in front of it; a click anywhere on the row toggles it.
class SchalterFeld : public QWidget
{
    Q_OBJECT

public:
    SchalterFeld(const QString &titel, const QString &text, QWidget *parent = nullptr);

    Umschalter *schalter() const { return m_schalter; }

protected:
    void mousePressEvent(QMouseEvent *ereignis) override;
    void mouseReleaseEvent(QMouseEvent *ereignis) override;

private:
    Umschalter *m_schalter;
};
