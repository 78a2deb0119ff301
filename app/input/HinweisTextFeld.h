#pragma once

#include "TextFeld.h"

// A text field with a hint that shows while the field is focused and empty, and a unit after the
// text ("Tage", "h") that shows once the label has floated up.
class HinweisTextFeld : public TextFeld
{
    Q_OBJECT

public:
    explicit HinweisTextFeld(const QString &label, QWidget *parent = nullptr);

    void setzeHinweis(const QString &hinweis);
    QString hinweis() const { return m_hinweis; }
    void setzeEinheit(const QString &einheit);
    QString einheit() const { return m_einheit; }

protected:
    void paintEvent(QPaintEvent *ereignis) override;
    void resizeEvent(QResizeEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void _zeigeHinweis();

    QString m_hinweis;
    QString m_einheit;
};
