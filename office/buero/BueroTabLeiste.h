#pragma once

#include <QAbstractButton>
#include <QWidget>

class QButtonGroup;

// One tab of the office's tab bar: its symbol above its label, the selected one in the primary colour
// with a bar along its lower edge.
class BueroTabKnopf : public QAbstractButton
{
    Q_OBJECT

public:
    BueroTabKnopf(char32_t symbol, const QString &label, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {90, 64}; }
    QSize minimumSizeHint() const override { return {60, 64}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    char32_t m_symbol;
};

// The fixed tab bar of the office tab: equally wide tabs, exactly one chosen.
class BueroTabLeiste : public QWidget
{
    Q_OBJECT

public:
    explicit BueroTabLeiste(QWidget *parent = nullptr);

    BueroTabKnopf *tab(char32_t symbol, const QString &label);
    int aktuell() const;
    void setzeAktuell(int index);
    int anzahl() const;
    BueroTabKnopf *knopf(int index) const;

signals:
    void gewaehlt(int index);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QButtonGroup *m_gruppe;
};
