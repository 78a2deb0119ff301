#pragma once

#include <QWidget>

class QLabel;

// A dense row of an info card: a leading symbol and one text that wraps, with an optional symbol at
// its end; a row with a tap action reports it by clicked() and shows hover and press.
class InfoZeile : public QWidget
{
    Q_OBJECT

public:
    InfoZeile(char32_t icon, const QString &text, char32_t endIcon = 0, bool tippbar = false, QWidget *parent = nullptr);

    QLabel *textLabel() const { return m_text; }
    bool tippbar() const { return m_tippbar; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *ereignis) override;
    void mouseReleaseEvent(QMouseEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;
    bool event(QEvent *ereignis) override;

private:
    QLabel *m_text;
    bool m_tippbar;
    bool m_gedrueckt = false;
};

// A symbol of the icon font in a fixed square, in the muted colour of the current theme.
class ZeilenSymbol : public QWidget
{
    Q_OBJECT

public:
    explicit ZeilenSymbol(char32_t glyph, int groesse = 24, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    char32_t m_glyph;
};
