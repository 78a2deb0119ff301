#pragma once

#include "Doku.h"
#include "Karte.h"
#include "SkizzeDoc.h"

// One sketch of the site block: its thumbnail in a white area above, its name below. A click
// opens the sketch.
class SkizzenKachel : public Karte
{
    Q_OBJECT

public:
    explicit SkizzenKachel(const Skizze &skizze, QWidget *parent = nullptr);

    const Skizze &skizze() const { return m_skizze; }
    QString anzeigeName() const;

protected:
    void paintEvent(QPaintEvent *ereignis) override;

private:
    Skizze m_skizze;
    QList<_Element> m_elemente;
};
