#pragma once

#include "Mitarbeiter.h"

#include <QList>
#include <QWidget>

class QDialog;
class QLabel;

// One hours entry as a row: hours and employee (or site), the day and times, and a delete button.
class StundenZeile : public QWidget
{
    Q_OBJECT

public:
    StundenZeile(const StundenEintrag &eintrag, bool mitBaustelle, QWidget *parent = nullptr);

    QString titel() const;
    QString unterzeile() const;

private:
    void _loeschen();

    StundenEintrag m_eintrag;
    QLabel *m_titel;
    QLabel *m_unterzeile;
};

// Records working hours on a site; asks to create an employee first when there is no active one.
// Returns at once; the entry is stored when the dialog is confirmed. A failing store shows nothing.
void stundenErfassenDialog(QWidget *kontext, qint64 baustelleId);

// The hours-entry dialog for the given active employees (not empty); opened, not waited for.
QDialog *zeitErfassenDialog(QWidget *kontext, qint64 baustelleId, const QList<Mitarbeiter> &aktive);
