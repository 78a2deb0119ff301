#pragma once

#include "Buchung.h"

#include <QRect>

class QPainter;

// The compact row of one stock booking, without a tap action, as painted by BuchungenListe. On a site's
// page (mitTeil) it names the part; on a part's page it names the site or the kind of return. Each line is
// one line, cut with "…".
namespace BuchungZeile {

QString titelText(const Buchung &b, bool mitTeil);
QString untertitelText(const Buchung &b, bool mitTeil);
// What a screen reader reads: both lines.
QString vorgelesen(const Buchung &b, bool mitTeil);

int hoehe();
void male(QPainter &p, const QRect &zeile, const Buchung &b, bool mitTeil);
// The lines cut at the row's width, whole, one per line; empty when all fit. The row's tooltip.
QString gekuerzt(const QRect &zeile, const Buchung &b, bool mitTeil);

} // namespace BuchungZeile
