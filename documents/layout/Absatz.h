#pragma once

#include "Block.h"
#include "Satz.h"

#include <QList>
#include <QString>

// A stretch of text in one style; a link makes it a clickable annotation in the PDF.
struct Lauf
{
    QString text;
    Schrift schrift;
    QString link;
};

// Text that wraps at the width it is given and splits between its lines at a page break.
// A line break in the text ("\n") starts a new line. With a most number of lines, what does not fit
// in them ends in "…".
class Absatz : public Block
{
public:
    explicit Absatz(QList<Lauf> laeufe, Qt::Alignment ausrichtung = Qt::AlignLeft, int hoechstensZeilen = 0);
    static BlockPtr text(const QString &text, const Schrift &schrift, Qt::Alignment ausrichtung = Qt::AlignLeft);
    static BlockPtr aus(QList<Lauf> laeufe, Qt::Alignment ausrichtung = Qt::AlignLeft);
    static BlockPtr gekuerzt(const QString &text, const Schrift &schrift, int hoechstensZeilen);

    qreal hoehe(const Satz &satz, qreal breite) const override;
    Teilung teile(const Satz &satz, qreal breite, qreal platz, qreal seite) const override;
    void zeichne(const Satz &satz, QPainter &p, QPointF oben, qreal breite) const override;
    qreal natuerlicheBreite(const Satz &satz) const override;

    struct Daten;

private:
    Absatz(std::shared_ptr<Daten> daten, int von, int bis);

    // Lines [m_von, m_bis) of the shared layout; m_bis -1 means up to the last line.
    std::shared_ptr<Daten> m_d;
    int m_von = 0;
    int m_bis = -1;
};
