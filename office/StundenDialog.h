#pragma once

#include "Mitarbeiter.h"
#include "ZentrierterDialog.h"

#include <QDate>

class FeldRahmen;
class HinweisTextFeld;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class SegmentKnoepfe;
class TextFeld;

// "Stunden erfassen": employee, clock times with a break or a plain duration, the day and a note.
// Its state lives while it is open; what is to be stored is read from it once it is confirmed.
class StundenDialog : public ZentrierterDialog
{
    Q_OBJECT

public:
    StundenDialog(QWidget *kontext, qint64 baustelleId, const QList<Mitarbeiter> &aktive);

    // The entry as the dialog stands now.
    StundenErfassung erfassung() const;
    // (end − start − break) / 60 when that is above 0, else 0.
    double zeitDauer() const;

    static const QList<int> &pausen();

private:
    void _waehleZeit(bool von);
    void _waehleTag();
    void _aktualisiere();

    qint64 m_baustelleId;
    QList<Mitarbeiter> m_aktive;
    QDate m_tag;
    int m_start = 480;
    int m_ende = 1020;
    int m_pause = 30;

    QComboBox *m_mitarbeiter;
    SegmentKnoepfe *m_modus;
    QScrollArea *m_flaeche;
    QWidget *m_uhr;
    QWidget *m_dauerSeite;
    QPushButton *m_von;
    QPushButton *m_bis;
    QComboBox *m_pauseWahl;
    QLabel *m_ergebnis;
    HinweisTextFeld *m_dauer;
    QPushButton *m_tagKnopf;
    TextFeld *m_notiz;
};
