#pragma once

#include "Icon.h"

#include <QAbstractButton>

class LadeKreis;
class QHBoxLayout;
class QLabel;

// A row of the transfer page's cards: a leading symbol (or a small spinner in its place), a title with an
// optional subtitle, and at its end a symbol or a control. Texts are plain text; a row that can be tapped
// shows the hover and press layers.
class SyncZeile : public QAbstractButton
{
    Q_OBJECT

public:
    SyncZeile(const QString &symbol, const QString &titel, const QString &untertitel = {}, QWidget *parent = nullptr);

    QLabel *titelLabel() const { return m_titel; }
    void setzeTitel(const QString &titel);
    void setzeUntertitel(const QString &untertitel);
    void setzeSymbol(const QString &symbol, Icon::Farbwahl farbe = {});
    // A small spinner stands where the symbol was.
    void setzeLaedt(bool laedt);
    void setzeEndSymbol(const QString &symbol);
    // A control at the end, shown by the row and never hit by the pointer: the row takes the taps.
    void setzeEnde(QWidget *ende);
    void setzeTippbar(bool tippbar);
    // Less space above and below.
    void setzeKompakt(bool kompakt);

protected:
    void paintEvent(QPaintEvent *) override;
    void focusInEvent(QFocusEvent *ereignis) override;

private:
    QString m_symbol;
    Icon::Farbwahl m_farbe;
    QString m_endSymbol;
    QHBoxLayout *m_zeile;
    QWidget *m_symbolPlatz;
    QWidget *m_endPlatz;
    QLabel *m_titel;
    QLabel *m_untertitel;
    LadeKreis *m_laedt = nullptr;
    bool m_tippbar = false;
    bool m_tastaturFokus = false;
};
