#pragma once

#include <QAbstractButton>

// A tappable row of a card: a leading icon, the text, and a chevron at the end.
class KartenZeile : public QAbstractButton
{
    Q_OBJECT

public:
    KartenZeile(char32_t symbol, const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    char32_t m_symbol;
    bool m_tastaturFokus = false;
};
