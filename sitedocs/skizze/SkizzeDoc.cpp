/*
 * Reads and writes the JSON text of a sketch. While reading, every helper throws Fehler through
 * unlesbar on a wrong type or an out-of-range point, and lesen turns any such throw into none, so
 * a document is taken whole or not at all. The older "striche" format is converted from pixels at
 * 40 per metre into freehand elements. Writing builds the text by hand in a fixed key order, with
 * numbers in their shortest round-trip form, and refuses what the reader would reject.
 */
#include "SkizzeDoc.h"

#include "Fehler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// What the reader throws for any damage; lesen turns it into "none".
[[noreturn]] void unlesbar() { throw Fehler(u"Die Skizze ist beschädigt."_s); }

// A missing key and an explicit null both count as absent, so the caller's default applies.
bool fehlt(const QJsonValue &v) { return v.isUndefined() || v.isNull(); }

double zahl(const QJsonValue &v)
{
    if (!v.isDouble())
        unlesbar();
    return v.toDouble();
}

double zahl(const QJsonValue &v, double sonst) { return fehlt(v) ? sonst : zahl(v); }

// A whole number as stored; a real number is truncated. Integers beyond 2^53 keep every digit.
qint64 ganzzahl(const QJsonValue &v, qint64 sonst)
{
    if (fehlt(v))
        return sonst;
    const double d = zahl(v);
    // toInteger gives its default unless the value is a whole number that fits qint64, so the two
    // calls agree only then; 3.7 yields 0 and 1 and is truncated to 3 below.
    const qint64 a = v.toInteger(0), b = v.toInteger(1);
    if (a == b)
        return a;
    const double t = std::trunc(d);
    // The bound stays below 2^63 so the cast cannot overflow; the negated test also rejects NaN.
    if (!(t >= -9.2e18 && t <= 9.2e18))
        unlesbar();
    return static_cast<qint64>(t);
}

QString leseText(const QJsonValue &v, const QString &sonst)
{
    if (fehlt(v))
        return sonst;
    if (!v.isString())
        unlesbar();
    return v.toString();
}

QJsonArray liste(const QJsonValue &v)
{
    if (!v.isArray())
        unlesbar();
    return v.toArray();
}

QList<QPointF> lesePunkte(const QJsonValue &v, double teiler)
{
    QList<QPointF> p;
    if (fehlt(v))
        return p;
    const QJsonArray a = liste(v);
    p.reserve(a.size());
    for (const QJsonValue &eintrag : a) {
        const QJsonArray xy = liste(eintrag);
        // Entries past the second are ignored.
        if (xy.size() < 2)
            unlesbar();
        const QPointF punkt(zahl(xy[0]) / teiler, zahl(xy[1]) / teiler);
        // The negated comparison also rejects NaN and infinity, not only points beyond the bound.
        if (!(std::abs(punkt.x()) <= skizzeMaxMeter && std::abs(punkt.y()) <= skizzeMaxMeter))
            unlesbar();
        p.append(punkt);
    }
    return p;
}

// Each stroke becomes a freehand element, with coordinates and width divided by 40: [80, 120]
// becomes (2, 3) m and the default width of 2 becomes 0.05 m. Unlike the new format, "p" is
// required here.
_SkizzeDoc altesFormat(const QJsonArray &striche)
{
    QList<_Element> elemente;
    for (const QJsonValue &s : striche) {
        if (!s.isObject())
            unlesbar();
        const QJsonObject o = s.toObject();
        if (fehlt(o.value(u"p"_s)))
            unlesbar();
        _Element e(ganzzahl(o.value(u"f"_s), skizzeStandardFarbe), lesePunkte(o.value(u"p"_s), 40), u"frei"_s);
        e.breite = zahl(o.value(u"b"_s), 2) / 40;
        elemente.append(std::move(e));
    }
    return _SkizzeDoc(std::move(elemente));
}

// The shortest text that reads back to the same double, never in the locale's form.
QString zahlText(double d)
{
    if (!std::isfinite(d))
        throw Fehler(u"Die Skizze enthält eine ungültige Zahl und kann nicht gespeichert werden."_s);
    // A whole number gains ".0" below, so 2 is written "2.0".
    QString s = QString::number(d, 'g', QLocale::FloatingPointShortest);
    if (!s.contains(u'.') && !s.contains(u'e'))
        s += u".0"_s;
    return s;
}

QString jsonText(const QString &s)
{
    // QJsonDocument escapes a string the way every JSON reader expects.
    const QByteArray b = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    // Drops the brackets of the one-element array and keeps the quoted, escaped string.
    return QString::fromUtf8(b.mid(1, b.size() - 2));
}

} // namespace

QPointF imSkizzenRahmen(const QPointF &p)
{
    // NaN goes to 0; infinities are clamped to the bound.
    const auto rahmen = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, -skizzeMaxMeter, skizzeMaxMeter); };
    return {rahmen(p.x()), rahmen(p.y())};
}

_Element::_Element(qint64 farbe, QList<QPointF> punkte, QString typ)
    : typ(std::move(typ)), punkte(std::move(punkte)), farbe(farbe)
{
    gesperrt = QList<bool>(this->punkte.size(), false);
}

double _Element::flaeche() const
{
    const qsizetype n = punkte.size();
    if (!geschlossen || n <= 2)
        return 0;
    double summe = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF &a = punkte[i];
        const QPointF &b = punkte[(i + 1) % n];
        // Shoelace sum. For the square (0,0), (2,0), (2,2), (0,2) the terms are 0, 4, 4 and 0,
        // giving 8 and an area of 4.
        summe += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(summe) / 2;
}

QPointF _Element::zentroid() const
{
    if (punkte.isEmpty())
        return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    double x = 0, y = 0;
    for (const QPointF &p : punkte) {
        x += p.x();
        y += p.y();
    }
    return {x / punkte.size(), y / punkte.size()};
}

QString _Element::toJson() const
{
    QString s = u"{\"t\":"_s + jsonText(typ) + u",\"g\":"_s + (geschlossen ? u"1"_s : u"0"_s) + u",\"f\":"_s
                + QString::number(farbe) + u",\"b\":"_s + zahlText(breite);
    if (!text.isEmpty())
        s += u",\"txt\":"_s + jsonText(text);
    s += u",\"p\":["_s;
    for (qsizetype i = 0; i < punkte.size(); ++i) {
        if (i)
            s += u',';
        // Formatting comes before the range test, so a non-finite coordinate throws the number
        // message, not the distance one.
        const QString x = zahlText(punkte[i].x()), y = zahlText(punkte[i].y());
        if (std::abs(punkte[i].x()) > skizzeMaxMeter || std::abs(punkte[i].y()) > skizzeMaxMeter)
            throw Fehler(u"Ein Punkt der Skizze liegt weiter als 10.000 km entfernt; so kann sie nicht gespeichert werden."_s);
        s += u'[' + x + u',' + y + u']';
    }
    s += u']';
    // "lock" is written only when some flag is set; without it the reader gives every point an
    // unlocked flag.
    if (gesperrt.contains(true)) {
        s += u",\"lock\":["_s;
        for (qsizetype i = 0; i < gesperrt.size(); ++i) {
            if (i)
                s += u',';
            s += gesperrt[i] ? u'1' : u'0';
        }
        s += u']';
    }
    return s + u'}';
}

_Element _Element::fromJson(const QJsonObject &o)
{
    _Element e;
    e.typ = leseText(o.value(u"t"_s), u"frei"_s);
    // "g" is written as 1 or 0; any other non-zero number also reads as closed.
    e.geschlossen = zahl(o.value(u"g"_s), 0) != 0;
    e.farbe = ganzzahl(o.value(u"f"_s), skizzeStandardFarbe);
    e.breite = zahl(o.value(u"b"_s), 2);
    e.text = leseText(o.value(u"txt"_s), QString());
    e.punkte = lesePunkte(o.value(u"p"_s), 1);
    const QJsonValue lock = o.value(u"lock"_s);
    if (fehlt(lock)) {
        // A stored "lock" list is kept at its stored length, even when it differs from the point
        // count.
        e.gesperrt = QList<bool>(e.punkte.size(), false);
    } else {
        for (const QJsonValue &flag : liste(lock))
            e.gesperrt.append(zahl(flag) != 0);
    }
    return e;
}

std::optional<_SkizzeDoc> _SkizzeDoc::lesen(const QString &text)
{
    // Empty text is an empty sketch, not damage.
    if (text.isEmpty())
        return _SkizzeDoc();
    QJsonParseError fehler;
    const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8(), &fehler);
    if (fehler.error != QJsonParseError::NoError || !json.isObject())
        return std::nullopt;
    const QJsonObject wurzel = json.object();
    try {
        // The old format is taken only when "version" is absent and "striche" is present.
        if (fehlt(wurzel.value(u"version"_s)) && !fehlt(wurzel.value(u"striche"_s)))
            return altesFormat(liste(wurzel.value(u"striche"_s)));
        QList<_Element> elemente;
        const QJsonValue liesAus = wurzel.value(u"elemente"_s);
        if (!fehlt(liesAus)) {
            for (const QJsonValue &eintrag : liste(liesAus)) {
                if (!eintrag.isObject())
                    unlesbar();
                elemente.append(_Element::fromJson(eintrag.toObject()));
            }
        }
        return _SkizzeDoc(std::move(elemente));
    } catch (const Fehler &) {
        return std::nullopt;
    }
}

_SkizzeDoc _SkizzeDoc::dekodieren(const QString &text) { return lesen(text).value_or(_SkizzeDoc()); }

QString _SkizzeDoc::kodieren() const
{
    // The "version" key keeps lesen from ever reading this text as the old format.
    QString s = u"{\"version\":2,\"elemente\":["_s;
    for (qsizetype i = 0; i < elemente.size(); ++i) {
        if (i)
            s += u',';
        s += elemente[i].toJson();
    }
    return s + u"]}"_s;
}
