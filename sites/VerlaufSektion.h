#pragma once

#include "Buchung.h"

#include <QWidget>
#include <optional>

class SpaeteZeilen;

// "Verlauf": the site's newest bookings, each naming its part; absent while there are none.
class VerlaufSektion : public QWidget
{
    Q_OBJECT

public:
    explicit VerlaufSektion(QWidget *parent = nullptr);

    void zeige(const QList<Buchung> &buchungen);

private:
    SpaeteZeilen *m_zeilen;
    std::optional<QList<Buchung>> m_gezeigt;
};
