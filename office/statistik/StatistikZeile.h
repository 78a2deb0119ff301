#pragma once

#include "Icon.h"

#include <QWidget>

// A compact row of the statistics screen's two lists: a symbol in a colour role, the title on one line,
// the subtitle under it and, for receivables, the amount in bold at the end.
class StatistikZeile : public QWidget
{
    Q_OBJECT

public:
    StatistikZeile(char32_t symbol, Icon::Farbwahl farbe, const QString &titel, const QString &untertitel,
                   const QString &ende = {}, QWidget *parent = nullptr);

    QString titel() const { return m_titel; }
    QString untertitel() const { return m_untertitel; }
    QString ende() const { return m_ende; }
    char32_t symbol() const { return m_symbol; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QFont _schrift(int pixel, QFont::Weight gewicht = QFont::Normal) const;

    char32_t m_symbol;
    Icon::Farbwahl m_farbe;
    QString m_titel;
    QString m_untertitel;
    QString m_ende;
};
