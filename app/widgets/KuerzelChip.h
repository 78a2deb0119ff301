#pragma once

#include <QWidget>

// A part's short code on a tinted box, in a monospaced bold face; `gross` for the detail screen.
class KuerzelChip : public QWidget
{
    Q_OBJECT

public:
    KuerzelChip(const QString &kuerzel, bool gross = false, QWidget *parent = nullptr);

    void setzeKuerzel(const QString &kuerzel);
    QString kuerzel() const { return m_kuerzel; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QFont _schrift() const;

    QString m_kuerzel;
    bool m_gross;
};
