#pragma once

#include "Icon.h"

#include <QAbstractButton>
#include <optional>

// An entry of the settings tab's cards: a leading symbol or colour circle, the title and a muted
// subtitle that wraps. A checkable entry carries a switch at its end, drawn from the entry's own
// state, and toggles as a whole.
class EinstellungsZeile : public QAbstractButton
{
    Q_OBJECT

public:
    EinstellungsZeile(char32_t symbol, const QString &titel, const QString &untertitel = {},
                      QWidget *parent = nullptr);

    QString untertitel() const { return m_untertitel; }
    void setzeUntertitel(const QString &untertitel);
    // A filled circle in place of the symbol.
    void setzeKreis(const std::optional<QColor> &farbe);
    std::optional<QColor> kreis() const { return m_kreis; }
    // Symbol and title in the error colour (dangerous actions).
    void setzeGefahr(bool gefahr);
    void setzeSchalter(bool schalter);
    void setzeChevron(bool chevron);
    // Colours of their own (on a filled card); empty keeps the theme's.
    void setzeFarben(Icon::Farbwahl symbol, Icon::Farbwahl text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    // Title 16, subtitle 14 pixels.
    QFont _schrift(int pixel) const;
    int _textBreite(int breite) const;
    // Heights of title and subtitle wrapped at the text width.
    std::pair<int, int> _hoehen(int textBreite) const;
    void _benenne();

    char32_t m_symbol;
    QString m_untertitel;
    std::optional<QColor> m_kreis;
    bool m_gefahr = false;
    bool m_schalter = false;
    bool m_chevron = false;
    Icon::Farbwahl m_symbolFarbe;
    Icon::Farbwahl m_textFarbe;
};
