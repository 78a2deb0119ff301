#pragma once

#include <QLayout>

// The actions of a dialog: in one row at the end when they fit, else stacked, each at the end, so
// that no label is ever cut off on a narrow window.
class AktionsLeiste : public QLayout
{
public:
    explicit AktionsLeiste(int abstand = 8);
    ~AktionsLeiste() override;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;
    void setGeometry(const QRect &feld) override;

private:
    int _zeilenBreite() const;
    // Lays out in `feld` when `setzen`; returns the height needed.
    int _ordne(const QRect &feld, bool setzen) const;

    QList<QLayoutItem *> m_items;
    int m_abstand;
};
