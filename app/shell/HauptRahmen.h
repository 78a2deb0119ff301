#pragma once

#include <QWidget>

class NavigationsLeiste;
class NavigationsRail;
class QFrame;
class QLabel;
class QStackedWidget;

// The main frame: the five tab screens kept alive in one stack, the demo strip above them, and the
// navigation that follows the width: a bottom bar below 720, a collapsed rail from 720, extended from 1080.
class HauptRahmen : public QWidget
{
    Q_OBJECT

public:
    enum class Navigation { Leiste, Rail, RailErweitert };

    explicit HauptRahmen(QWidget *parent = nullptr);

    int tab() const { return m_tab; }
    void setzeTab(int index);
    QWidget *tabScreen(int index) const;
    Navigation navigation() const { return m_navigation; }
    void setzeDemo(bool an);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _passeNavigationAn();

    QStackedWidget *m_inhalt;
    QLabel *m_demo;
    NavigationsRail *m_rail;
    QFrame *m_trenner;
    NavigationsLeiste *m_leiste;
    int m_tab = 0;
    Navigation m_navigation = Navigation::Leiste;
};
