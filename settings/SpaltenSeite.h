#pragma once

#include <QScrollArea>

class QVBoxLayout;

// A page body that holds one column centred in the window, at most 440 wide, with an inner margin of 28,
// scrolling when the window is too small for it.
class SpaltenSeite : public QScrollArea
{
    Q_OBJECT

public:
    explicit SpaltenSeite(QWidget *parent = nullptr);

    QVBoxLayout *spalte() const { return m_spalte; }
    QWidget *spaltenWidget() const { return m_spaltenWidget; }

private:
    QVBoxLayout *m_spalte;
    QWidget *m_spaltenWidget;
};
