#pragma once

#include <QLineEdit>

class QToolButton;

// The one search field of every list: a magnifier in front, the hint while empty and, while it holds any
// text (blanks count), a button at its end that empties it.
class SuchFeld : public QLineEdit
{
    Q_OBJECT

public:
    explicit SuchFeld(const QString &hinweis, QWidget *parent = nullptr);

    static constexpr int maxLaenge = 200;

    QToolButton *leeren() const { return m_leeren; }

protected:
    void paintEvent(QPaintEvent *ereignis) override;
    void resizeEvent(QResizeEvent *ereignis) override;

private:
    QToolButton *m_leeren;
};
