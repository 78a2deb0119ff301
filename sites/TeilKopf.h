#pragma once

#include "Teil.h"

#include <QWidget>

class QLabel;

// The top of a part's page below its photo: the large code chip and the name, the category line with
// the consumable mark, the price line and the description.
class TeilKopf : public QWidget
{
    Q_OBJECT

public:
    explicit TeilKopf(const Teil &teil, QWidget *parent = nullptr);

    QLabel *name() const { return m_name; }
    // Empty when the part has neither price.
    QLabel *preis() const { return m_preis; }

    // "Einkauf 12,40 €/Stk. · Rechnung 12,40 €/Stk. (1:1)"; empty without any price.
    static QString preisZeile(const Teil &teil);

private:
    QLabel *m_name;
    QLabel *m_preis = nullptr;
};
