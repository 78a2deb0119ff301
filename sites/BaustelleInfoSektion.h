#pragma once

#include "Baustelle.h"
#include "Karte.h"

class QVBoxLayout;

// The info card of the site page: closed mark, address with the map link, customer, notes and the
// creation time.
class BaustelleInfoSektion : public Karte
{
    Q_OBJECT

public:
    explicit BaustelleInfoSektion(QWidget *parent = nullptr);

    void zeige(const BaustelleInfo &info);

private:
    QVBoxLayout *m_zeilen;
    std::optional<Baustelle> m_baustelle;
    std::optional<QString> m_kunde;
};
