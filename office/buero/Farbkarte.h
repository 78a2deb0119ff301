#pragma once

#include "Kartenzeile.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;

// A tinted card: an optional symbol and lines of text, all in the card's text colour, such as the total
// over an office list or an offer's answer. Colours follow the theme. A clickable one reports clicks.
class Farbkarte : public QWidget
{
    Q_OBJECT

public:
    explicit Farbkarte(QWidget *parent = nullptr);

    void setzeFarben(Farbton grund, Farbton schrift);
    void setzeSymbol(char32_t symbol, int groesse);
    // A symbol at the right edge, such as the arrow of a card that leads somewhere.
    void setzeSymbolRechts(char32_t symbol);
    // A line of the text column, in pixels and weight.
    QLabel *zeile(int pixel, int gewicht);
    // Room at the right, for a button.
    QHBoxLayout *rechts() const { return m_rechts; }
    void setzeKlickbar(bool klickbar);

signals:
    void geklickt();

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *ereignis) override;
    void mouseReleaseEvent(QMouseEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;

private:
    void _faerben();

    Farbton m_grund;
    Farbton m_schrift;
    bool m_klickbar = false;
    QWidget *m_symbolFeld;
    QWidget *m_symbolRechts = nullptr;
    class QVBoxLayout *m_texte;
    QHBoxLayout *m_rechts;
};
