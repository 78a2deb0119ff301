#pragma once

#include <QDate>
#include <QList>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QToolButton;

// Material's month calendar in German: the month with arrows to the ones before and after, the weekdays
// from Monday, and one round day per date. Days outside the allowed range are drawn disabled and cannot be
// chosen; today is ringed, the chosen day filled. The arrow keys move the choice by a day or a week, the
// page keys by a month.
class Kalender : public QWidget
{
    Q_OBJECT

public:
    Kalender(const QDate &wahl, const QDate &erster, const QDate &letzter, const QDate &heute, QWidget *parent = nullptr);

    QDate wahl() const { return m_wahl; }
    // The first day of the month shown.
    QDate monat() const { return m_monat; }
    QLabel *monatsLabel() const { return m_monatsLabel; }
    QToolButton *zurueck() const { return m_zurueck; }
    QToolButton *vor() const { return m_vor; }
    // The button of a day of the month shown, or nullptr.
    QAbstractButton *tag(const QDate &tag) const;

    void setzeWahl(const QDate &tag);
    void zeigeMonat(const QDate &imMonat);

signals:
    void gewaehlt(const QDate &tag);

protected:
    void keyPressEvent(QKeyEvent *ereignis) override;

private:
    void _baue();

    QDate m_wahl;
    QDate m_erster;
    QDate m_letzter;
    QDate m_heute;
    QDate m_monat;
    QLabel *m_monatsLabel;
    QToolButton *m_zurueck;
    QToolButton *m_vor;
    QList<QAbstractButton *> m_tage;
};
