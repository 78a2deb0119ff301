#pragma once

#include "Ausgabe.h"
#include "Bericht.h"
#include "Buchung.h"
#include "Teil.h"

#include <QList>
#include <QString>

class QIODevice;

// The CSV exports for spreadsheets and the tax adviser: UTF-8 with a byte-order mark, ";" between the fields,
// a line feed after every line, decimal commas. Each writer builds the whole text and writes it to the
// device in one piece; it throws Fehler when the device does not take it all. A text that a spreadsheet
// would run as a formula (beginning with =, +, -, @ or a control character) is written after a '.
namespace Csv {

// The parts on one site, for the second block of the stock list.
struct BaustellenBestand
{
    QString baustelle;
    QList<BaustellenTeil> teile;
};

// The rows are written in the order given.
void schreibeAusgaben(QIODevice &ziel, const QList<AusgabeInfo> &zeilen);
void schreibeRechnungsjournal(QIODevice &ziel, const QList<BerichtInfo> &zeilen);
void schreibeLagerliste(QIODevice &ziel, const QList<TeilMitBestand> &teile,
                        const QList<BaustellenBestand> &baustellen);

} // namespace Csv
