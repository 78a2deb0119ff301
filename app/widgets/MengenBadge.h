#pragma once

#include <QWidget>

class QPainter;

// A quantity in a rounded pill with a small label below, aligned to the end edge; in error colours
// when `warnen` and the quantity is below 1.
class MengenBadge : public QWidget
{
    Q_OBJECT

public:
    MengenBadge(qint64 menge, const QString &label, bool warnen, QWidget *parent = nullptr);

    void setze(qint64 menge, const QString &label, bool warnen);
    bool warnt() const { return m_warnen && m_menge < 1; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // For delegates: the same badge with its top right corner at `ecke`.
    static QSize groesse(qint64 menge, const QString &label);
    static void male(QPainter &p, const QPointF &ecke, qint64 menge, const QString &label, bool warnen);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    static QFont _zahlSchrift();
    static QFont _labelSchrift();

    qint64 m_menge;
    QString m_label;
    bool m_warnen;
};
