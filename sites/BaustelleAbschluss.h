#pragma once

#include "Buchung.h"

#include <QString>

class QDialog;
class QWidget;

// What closing a site does with the parts on it, one line each: tools go back to the warehouse,
// consumables are written off.
QString abschlussText(const QList<BaustellenTeil> &teile);

// Asks, then closes the site: with parts in one transaction that books them back or off, without
// parts by its status alone.
QDialog *abschliessen(QWidget *kontext, qint64 baustelleId, const QList<BaustellenTeil> &teile);
