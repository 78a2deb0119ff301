#pragma once

#include "Baustelle.h"
#include "Bericht.h"
#include "Buchung.h"
#include "Firma.h"
#include "Kosten.h"
#include "Kunde.h"
#include "Mitarbeiter.h"
#include "Rechnungsdaten.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <optional>

// Everything an interim report shows, read before it is laid out.
struct Zwischenberichtsdaten
{
    struct Skizzenbild
    {
        QString name;
        QImage bild;
    };
    struct Foto
    {
        QString notiz;
        QString datum; // as printed
        QImage bild;
        QByteArray jpeg; // what bild was decoded from, embedded as it is; empty: the image is encoded anew
    };

    QDateTime jetzt;
    Firma firma;
    Baustelle baustelle;
    std::optional<Kunde> kunde;
    // The newest time entries, oldest first.
    QList<StundenEintrag> eintraege;
    // Hours per employee and consumables, priced as an invoice prices them.
    QList<ERechnungPosten> arbeit;
    QList<ERechnungPosten> material;
    // Parts on the site that are not used up.
    QList<BaustellenTeil> geraete;
    std::optional<Bericht> letzter;
    QList<Skizzenbild> skizzen;
    QList<Foto> fotos;

    qint64 materialCent() const;
    qint64 arbeitCent() const;
    // The change of the costs since the last report; none without one.
    std::optional<qint64> seitLetztemCent() const;
};
