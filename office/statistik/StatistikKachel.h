#pragma once

#include "Karte.h"

// One figure of the statistics screen: symbol, value on one line (cut with an ellipsis) and label.
// A warning tile lies on the error container colour.
class StatistikKachel : public Karte
{
    Q_OBJECT

public:
    StatistikKachel(const QString &label, char32_t symbol, QWidget *parent = nullptr);

    void zeige(const QString &wert, bool warnung = false);
    QString label() const { return m_label; }
    QString wert() const { return m_wert; }
    bool warnung() const { return m_warnung; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *ereignis) override;

private:
    QFont _wertSchrift() const;
    QFont _labelSchrift() const;

    QString m_label;
    char32_t m_symbol;
    QString m_wert;
    bool m_warnung = false;
};
