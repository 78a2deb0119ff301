#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <optional>

class QJsonObject;

inline constexpr qint64 skizzeStandardFarbe = 0xFF1A1A1A;
// No point of a sketch lies further than this from the origin, in metres (10 000 km): a site's plan
// spans a few hundred metres, and a document beyond it (1e308 makes every product infinite) is damaged.
inline constexpr double skizzeMaxMeter = 1e7;
// The nearest point within that bound: where the editor puts a point the user places beyond it.
QPointF imSkizzenRahmen(const QPointF &punkt);

// One drawn thing of a sketch, in metres with y growing downward: a wall line ("wand"), a
// freehand stroke ("frei") or a text label ("text"). Other kinds are kept as read and never drawn.
struct _Element
{
    _Element() = default;
    // One unlocked flag per point given here; points added later get none.
    _Element(qint64 farbe, QList<QPointF> punkte, QString typ);

    QString typ = QStringLiteral("frei");
    QList<QPointF> punkte;
    // May be shorter or longer than punkte when read from storage; a point without a flag is unlocked.
    QList<bool> gesperrt;
    bool geschlossen = false;
    // ARGB in the low 32 bits; kept whole so that any stored value is written back as read.
    qint64 farbe = skizzeStandardFarbe;
    // Walls: screen pixels. Freehand strokes: metres.
    double breite = 2;
    QString text;

    bool istGesperrt(qsizetype i) const { return i >= 0 && i < gesperrt.size() && gesperrt[i]; }
    // Square metres of a closed outline with more than two points, else 0.
    double flaeche() const;
    // The mean of the points (not the centre of the area); not a number without points.
    QPointF zentroid() const;

    // Compact JSON text with the keys in their fixed order. Throws Fehler for a number that is not finite
    // and for a point beyond skizzeMaxMeter: the reader would refuse the whole document.
    QString toJson() const;
    // Throws on any value of the wrong type.
    static _Element fromJson(const QJsonObject &objekt);

    bool operator==(const _Element &) const = default;
};

// A sketch: its elements in drawing order, stored as JSON text in the sketch record.
struct _SkizzeDoc
{
    _SkizzeDoc() = default;
    explicit _SkizzeDoc(QList<_Element> elemente) : elemente(std::move(elemente)) {}

    QList<_Element> elemente;

    // All or nothing: text that cannot be read gives an empty document.
    static _SkizzeDoc dekodieren(const QString &text);
    // The same reading, but none when the text is damaged or foreign; "" and documents without
    // elements are read, not damaged.
    static std::optional<_SkizzeDoc> lesen(const QString &text);
    // Throws Fehler for a number that is not finite or a point beyond skizzeMaxMeter (it could not be
    // read back).
    QString kodieren() const;
};
