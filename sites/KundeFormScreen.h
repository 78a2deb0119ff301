#pragma once

#include "Kunde.h"
#include "Seite.h"

#include <optional>

class KundeFormScreen : public Seite
{
    Q_OBJECT

public:
    explicit KundeFormScreen(std::optional<Kunde> kunde = std::nullopt, QWidget *parent = nullptr);

signals:
    // After a successful save, with the customer's id, just before the page closes.
    void gespeichert(qint64 kundeId);
};
