// The context menu's actions, the measure dialog's geometry and removing one wall segment.

#include "SkizzeEditorModell.h"

#include "Format.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {
// Beyond this a typed length is taken for a slip of the finger.
constexpr double laengeGrenze = 100000;
} // namespace

// Labels come first, then points within 22 px, then segments. A tap on a wall corner therefore
// targets the point, not the segments that meet there.
std::optional<KontextZiel> SkizzeEditorModell::kontextZiel(const QPointF &s) const
{
    if (const auto t = _textBei(s))
        return KontextZiel{KontextZiel::Text, *t};
    if (const auto p = _punktBei(s, 22))
        return KontextZiel{KontextZiel::Punkt, p->element, p->punkt};
    if (const auto seg = _segmentBei(s, 22))
        return KontextZiel{KontextZiel::Segment, seg->element, seg->segment};
    return std::nullopt;
}

QList<KontextEintrag> SkizzeEditorModell::kontextEintraege(const KontextZiel &ziel) const
{
    switch (ziel.art) {
    case KontextZiel::Text:
        return {{u"Text bearbeiten"_s, u"txt"_s}, {u"Text löschen"_s, u"del"_s}};
    case KontextZiel::Punkt:
        // The entry's text follows the point's current lock state; the action toggles it.
        return {{elemente[ziel.element].istGesperrt(ziel.index) ? u"Punkt entsperren"_s : u"Punkt sperren"_s, u"lock"_s},
                {u"Wand löschen"_s, u"del"_s}};
    case KontextZiel::Segment:
        return {{u"Maß & Winkel"_s, u"mass"_s},
                {u"Nur dieses Segment entfernen"_s, u"seg"_s},
                {u"Ganzen Zug löschen"_s, u"del"_s}};
    }
    return {};
}

void SkizzeEditorModell::kontextAusfuehren(const KontextZiel &ziel, const QString &wert)
{
    // An index that no longer matches an element is ignored. "del" removes the whole element,
    // whatever kind of target was chosen.
    if (ziel.element < 0 || ziel.element >= elemente.size())
        return;
    if (wert == u"del") {
        _snapshot();
        elemente.removeAt(ziel.element);
        _geaendert();
    } else if (wert == u"lock" && ziel.art == KontextZiel::Punkt) {
        sperreUmschalten(Punktwahl{ziel.element, ziel.index});
    } else if (wert == u"seg" && ziel.art == KontextZiel::Segment) {
        _segmentEntfernen(ziel.element, ziel.index);
    }
}

void SkizzeEditorModell::textAendern(int element, const QString &text)
{
    const QString t = text.trimmed();
    // Blank text after trimming leaves the label as it was, without an undo step.
    if (t.isEmpty() || element < 0 || element >= elemente.size())
        return;
    _snapshot();
    elemente[element].text = t;
    _geaendert();
}

std::variant<MassZiel, QString> SkizzeEditorModell::massZiel(const QPointF &s) const
{
    const auto seg = _segmentBei(s, 26);
    if (!seg)
        return u"Kein Wandsegment getroffen — genauer antippen."_s;
    const _Element &e = elemente[seg->element];
    const int a = seg->segment;
    // This wraps, so the last segment of a closed wall joins the last point to the first; with n =
    // 4, segment 3 ends at point 0.
    const int b = (a + 1) % int(e.punkte.size());
    if (e.istGesperrt(a) && e.istGesperrt(b))
        return u"Beide Endpunkte sind gesperrt — einen im Punkt-Werkzeug entsperren."_s;
    // The segment's end point moves unless it is locked; in that case the start moves and the end
    // stays.
    const bool endeBewegt = !e.istGesperrt(b);
    const int fest = endeBewegt ? a : b;
    const int bewegt = endeBewegt ? b : a;
    const QPointF v = e.punkte[bewegt] - e.punkte[fest];
    // y is negated because screen y grows downward. v = (0, −2) gives length 2 and 90°, which
    // points up.
    return MassZiel{seg->element, fest, bewegt, endeBewegt, std::hypot(v.x(), v.y()),
                    std::atan2(-v.y(), v.x()) * 180 / M_PI, Aufmass::zentimeter(e.punkte[fest], e.punkte[bewegt])};
}

void SkizzeEditorModell::massAnwenden(const MassZiel &ziel, const QString &laengeText, const QString &winkelText)
{
    if (ziel.element < 0 || ziel.element >= elemente.size())
        return;
    double laenge = ziel.laenge;
    // An unreadable length or one above the limit keeps the dialog's starting length.
    if (const auto l = parseBetrag(laengeText); l && *l <= laengeGrenze)
        laenge = *l;
    const double winkel = parseBetrag(winkelText).value_or(ziel.winkel);
    // The negated test also stops on NaN, not only on zero or negative lengths.
    if (!(laenge > 0))
        return;
    const double phi = winkel * M_PI / 180;
    // This is the inverse of massZiel's angle. Length 3 at 90° from (1, 1) gives (1, −2).
    const QPointF neu = elemente[ziel.element].punkte[ziel.fest] + QPointF(laenge * std::cos(phi), -laenge * std::sin(phi));
    // A point the reader would take for damage would cost the whole sketch at its next opening.
    if (!(std::abs(neu.x()) <= skizzeMaxMeter && std::abs(neu.y()) <= skizzeMaxMeter))
        return;
    _snapshot();
    elemente[ziel.element].punkte[ziel.bewegt] = neu;
    _geaendert();
}

void SkizzeEditorModell::_segmentEntfernen(int element, int segment)
{
    _snapshot();
    _Element e = elemente[element];
    // Padding makes every gesperrt[i] below valid for each point index.
    _padSperren(e);
    const int n = int(e.punkte.size());
    if (e.geschlossen) {
        // The room opens where the segment was: it now starts after it and ends before it.
        QList<QPointF> punkte;
        QList<bool> gesperrt;
        // The points are rotated to start after the removed segment. With n = 4 and segment 1
        // (points 1–2), the new order is 2, 3, 0, 1, now open.
        for (int k = 1; k <= n; ++k) {
            const int i = (segment + k) % n;
            punkte.append(e.punkte[i]);
            gesperrt.append(e.gesperrt[i]);
        }
        _Element &offen = elemente[element];
        offen.punkte = punkte;
        offen.gesperrt = gesperrt;
        offen.geschlossen = false;
    } else {
        QList<_Element> teile;
        // An open wall splits into points 0..segment and segment+1..n−1, and a part with fewer
        // than two points is dropped. With n = 3 and segment 0, only points 1–2 remain.
        for (const auto &[von, bis] : {std::pair{0, segment}, std::pair{segment + 1, n - 1}}) {
            if (bis - von + 1 < 2)
                continue;
            // Each part is a wall with the original's colour, width and flags; other fields such
            // as text are not carried over.
            _Element teil(e.farbe, e.punkte.mid(von, bis - von + 1), u"wand"_s);
            teil.breite = e.breite;
            teil.gesperrt = e.gesperrt.mid(von, bis - von + 1);
            teile.append(std::move(teil));
        }
        elemente.removeAt(element);
        // The parts take the removed element's place, so the drawing order is kept.
        for (qsizetype k = 0; k < teile.size(); ++k)
            elemente.insert(element + k, teile[k]);
    }
    _geaendert();
}
