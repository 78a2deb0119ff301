#pragma once

#include <QWidget>

class QPainter;

// A part's short code on a tinted box, in a monospaced bold face; `gross` for the detail screen. Where
// the code is wider than the room it has, the chip shortens it with "…" (the whole code stays in the
// tooltip and the accessible name).
class KuerzelChip : public QWidget
{
    Q_OBJECT

public:
    KuerzelChip(const QString &kuerzel, bool gross = false, QWidget *parent = nullptr);

    void setzeKuerzel(const QString &kuerzel);
    QString kuerzel() const { return m_kuerzel; }
    QSize sizeHint() const override;
    // Room for the first character and "…".
    QSize minimumSizeHint() const override;

    // For delegates: the same chip with its top left corner at `ecke`, at most `hoechstens` wide
    // (negative: as wide as the code).
    static QSize groesse(const QString &kuerzel, bool gross, int hoechstens = -1);
    static void male(QPainter &p, const QPointF &ecke, const QString &kuerzel, bool gross, int hoechstens = -1);

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    static QFont _schrift(bool gross);
    void _tooltip();

    QString m_kuerzel;
    bool m_gross;
};
