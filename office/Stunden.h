#pragma once

#include "Mitarbeiter.h"

#include <QWidget>

// One hours entry as a row: hours and employee (or site), the day and times, and a delete button.
class StundenZeile : public QWidget
{
    Q_OBJECT

public:
    StundenZeile(const StundenEintrag &eintrag, bool mitBaustelle, QWidget *parent = nullptr);
};

// Records working hours on a site; asks to create an employee first when there is no active one.
void stundenErfassenDialog(QWidget *kontext, qint64 baustelleId);
