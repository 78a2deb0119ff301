#pragma once

#include <QWidget>

// A quantity in a rounded pill with a small label below, aligned to the end edge; in error colours
// when `warnen` and the quantity is below 1.
class MengenBadge : public QWidget
{
    Q_OBJECT

public:
    MengenBadge(int menge, const QString &label, bool warnen, QWidget *parent = nullptr);

    void setze(int menge, const QString &label, bool warnen);
    bool warnt() const { return m_warnen && m_menge < 1; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QFont _zahlSchrift() const;
    QFont _labelSchrift() const;

    int m_menge;
    QString m_label;
    bool m_warnen;
};
