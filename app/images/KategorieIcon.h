#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

// The line drawing of a part category, painted on a 24 × 24 grid scaled to any size; any key
// outside the table (and "sonstiges") gets the box with a handle.
class KategorieIcon : public QWidget
{
    Q_OBJECT

public:
    // An invalid colour stands for the theme's primary colour.
    KategorieIcon(const QString &kategorie, qreal size, const QColor &farbe = {}, QWidget *parent = nullptr);

    // Repaints only when the key or the resolved colour differs; says whether it does.
    bool setze(const QString &kategorie, const QColor &farbe = {});
    QString kategorie() const { return m_kategorie; }
    QColor farbe() const;

    QSize sizeHint() const override;

    // For delegates and other painters.
    static void male(QPainter &p, const QRectF &feld, const QString &kategorie, const QColor &farbe);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_kategorie;
    qreal m_size;
    QColor m_farbe;
};
