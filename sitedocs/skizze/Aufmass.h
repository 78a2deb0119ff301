#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <optional>

// The figures a sketch shows, computed in decimal from the coordinates as stored, as money is: each
// coordinate is read as its shortest round-trip text (5.24, never the binary 5.2400000000000002…),
// kept to the nanometre; areas and lengths are exact on that grid and rounded half away from zero to
// hundredths. A room of 5,24 × 3,875 m so shows 20,31 m², where the binary product gives 20,30.
class Aufmass
{
public:
    // Adds the area of one closed outline; fewer than three points add nothing.
    void addiere(const QList<QPointF> &umriss);
    // The sum in hundredths of a square metre.
    qint64 hundertstel() const;
    // "20,31 m²": two decimals, a decimal comma, no thousands separator.
    QString text() const;

    // A coordinate in nanometres; none for one that is not finite or lies beyond a sketch's range.
    static std::optional<qint64> nanometer(double meter);
    // The length of a segment in centimetres.
    static qint64 zentimeter(const QPointF &a, const QPointF &b);
    // Its label: "2,50 m" from one metre on, "35 cm" below (0,999 m is "100 cm").
    static QString laengenText(const QPointF &a, const QPointF &b);
    // "20,31" from 2031.
    static QString zweiStellen(qint64 hundertstel);

private:
    __int128 m_doppelt = 0; // twice the area, in square nanometres
    double m_naeherung = 0; // the same in square metres, for what the grid cannot hold
    bool m_genau = true;
};
