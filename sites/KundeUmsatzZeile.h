#pragma once

#include <QWidget>

// The customer's paid and open invoice amounts as two cards of equal width; the open one turns to
// the error colours while something is open.
class KundeUmsatzZeile : public QWidget
{
    Q_OBJECT

public:
    KundeUmsatzZeile(double bezahlt, double offen, QWidget *parent = nullptr);
};
