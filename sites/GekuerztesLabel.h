#pragma once

#include <QLabel>

// One line of plain text that ends in "…" when it does not fit; the full text stays its accessible name.
class GekuerztesLabel : public QLabel
{
    Q_OBJECT

public:
    explicit GekuerztesLabel(const QString &text = {}, QWidget *parent = nullptr);

    void setzeText(const QString &text);
    QString vollerText() const { return m_text; }
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *ereignis) override;

private:
    void _kuerze();

    QString m_text;
};
