#pragma once

#include "Karte.h"
#include "Kunde.h"

// The card of a customer's contact data: full name, address, telephone, mobile, e-mail and website,
// the numbers line and the notes, each row only when it has a text. Address, numbers and web address
// open the map, the telephone, the mail program or the browser.
class KundeKontaktKarte : public Karte
{
    Q_OBJECT

public:
    explicit KundeKontaktKarte(const Kunde &kunde, QWidget *parent = nullptr);

    // "Kd-Nr. 4711 · USt-IdNr. DE123 · Leitweg-ID 991-…", each part only when its value is set.
    static QString nummernZeile(const Kunde &kunde);
};
