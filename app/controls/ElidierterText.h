#pragma once

#include "Icon.h"

#include <QLabel>

// One line of plain text that ends in "…" when it does not fit, or, with setzeZeilen, a text wrapped to
// several lines: between words, and inside a word wider than the line, so a long unbroken text never
// widens its page; past the last line allowed it ends in "…". The whole text stays in text(), in the
// accessible name and, while it is cut, in the tooltip. Style rules for labels (the property stil)
// apply as to any label.
class ElidierterText : public QLabel
{
    Q_OBJECT

public:
    explicit ElidierterText(const QString &text = {}, QWidget *parent = nullptr);

    void setzeText(const QString &text);
    // A colour role to draw in instead of the style's text colour; followed when the theme changes.
    void setzeFarbe(Icon::Farbwahl farbe);
    // At most this many lines, 0 for any number; 1 (the start) keeps the text on one line.
    void setzeZeilen(int hoechstens);
    int zeilen() const { return m_zeilen; }
    // Whether the text is shown cut at the current width.
    bool gekuerzt() const;
    // The lines as shown at the current width.
    QStringList gezeigteZeilen() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int breite) const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString _zeile() const;
    // The lines at a text width, measured once per text, font and width.
    const QStringList &_zeilenBei(int breite) const;
    int _natuerlicheBreite() const;
    void _aktualisiereTooltip();
    void _faerbe();

    Icon::Farbwahl m_farbe;
    int m_zeilen = 1;

    // Layouts ask the height for a width many times while a page forms, and each answer would shape the
    // whole text anew.
    struct Messung
    {
        int breite;
        QStringList zeilen;
    };
    mutable QString m_gemessen;
    mutable QList<Messung> m_messungen;
    mutable int m_natuerlich = -1;
};
