#pragma once

#include <QWidget>

class QPainter;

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

    // For delegates: the same chip with its top left corner at `ecke`.
    static QSize groesse(const QString &kuerzel, bool gross);
    static void male(QPainter &p, const QPointF &ecke, const QString &kuerzel, bool gross);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    static QFont _schrift(bool gross);

    QString m_kuerzel;
    bool m_gross;
};
