#pragma once

#include <QDate>
#include <QList>
#include <QWidget>

class QAbstractButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;

// Material's month calendar in German: the month with arrows to the ones before and after, the weekdays
// from Monday, and one round day per date. Days outside the allowed range are drawn disabled and cannot be
// chosen; today is ringed, the chosen day filled. The arrow keys move the choice by a day or a week, the
// page keys by a month, and the focus with it: the calendar is one Tab stop, the chosen day. A tap on the month title swaps the days for the allowed years, so a far year is
// two taps away; choosing one shows the same month there.
class Kalender : public QWidget
{
    Q_OBJECT

public:
    Kalender(const QDate &wahl, const QDate &erster, const QDate &letzter, const QDate &heute, QWidget *parent = nullptr);

    QDate wahl() const { return m_wahl; }
    // The first day of the month shown.
    QDate monat() const { return m_monat; }
    // The month title; it opens and closes the choice of the year.
    QAbstractButton *monatsKnopf() const { return m_monatsKnopf; }
    QToolButton *zurueck() const { return m_zurueck; }
    QToolButton *vor() const { return m_vor; }
    // The button of a day of the month shown, or nullptr.
    QAbstractButton *tag(const QDate &tag) const;
    // Whether the years are shown instead of the days.
    bool jahreOffen() const;
    // The button of a year while the years are shown, or nullptr.
    QAbstractButton *jahr(int jahr) const;

    void setzeWahl(const QDate &tag);
    void zeigeMonat(const QDate &imMonat);
    void zeigeJahre(bool an);

signals:
    void gewaehlt(const QDate &tag);

protected:
    void keyPressEvent(QKeyEvent *ereignis) override;

private:
    void _baue();
    // The one day (or year) that takes the focus: the choice, else the first that can be chosen.
    void _richteFokusAus();
    QWidget *_baueJahre();
    void _waehleJahr(int jahr);
    void _markiereJahre();
    int _erstesJahr() const;
    int _letztesJahr() const;

    QDate m_wahl;
    QDate m_erster;
    QDate m_letzter;
    QDate m_heute;
    QDate m_monat;
    QAbstractButton *m_monatsKnopf;
    QStackedWidget *m_seiten;
    QWidget *m_tageSeite;
    QScrollArea *m_jahre;
    QList<QAbstractButton *> m_jahrKnoepfe;
    int m_jahrMarke = 0; // the year the arrow keys have reached in the years
    QToolButton *m_zurueck;
    QToolButton *m_vor;
    QList<QAbstractButton *> m_tage;
};
