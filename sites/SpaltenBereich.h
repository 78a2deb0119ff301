#pragma once

#include <QScrollArea>

class QVBoxLayout;

// A scrolling page of blocks in one column; on a wide window the column keeps a readable width and
// stands in the middle.
class SpaltenBereich : public QScrollArea
{
    Q_OBJECT

public:
    explicit SpaltenBereich(int maxBreite = 760, QWidget *parent = nullptr);

    QVBoxLayout *spalte() const { return m_spalte; }

private:
    QVBoxLayout *m_spalte;
};
