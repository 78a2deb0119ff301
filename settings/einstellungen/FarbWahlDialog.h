#pragma once

#include "ZentrierterDialog.h"

#include <optional>

// A simple dialog of colour options, one per row: a circle of the colour (or a symbol), the name and a
// check mark behind the current one. Choosing a row closes the dialog with its value; dismissing it
// yields nothing.
class FarbWahlDialog : public ZentrierterDialog
{
    Q_OBJECT

public:
    FarbWahlDialog(QWidget *kontext, const QString &titel);

    // A row with a colour circle, or with the symbol when `symbol` is set.
    void option(const QString &name, quint32 wert, bool aktuell, char32_t symbol = 0);
    // Every preset of the theme, ticked where its colour equals `aktuell`.
    void presets(quint32 aktuell);

signals:
    void gewaehlt(quint32 wert);
};
