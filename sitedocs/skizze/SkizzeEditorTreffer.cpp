// The editor's hit tests. Every radius is in screen pixels and strict; of equally near candidates
// the first met wins, elements first to last and points in their order.

#include "SkizzeEditorModell.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Only elements of type "wand" take part in the vertex and segment tests below; labels and
// freehand strokes are ignored there.
bool istWand(const _Element &e) { return e.typ == u"wand"; }

} // namespace

double SkizzeEditorModell::_abstand(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

template <typename Auswahl>
std::optional<Punktwahl> SkizzeEditorModell::_naechsterPunkt(const QPointF &s, double radius, Auswahl auswahl) const
{
    std::optional<Punktwahl> beste;
    // Starting at the radius makes the test strict: a vertex exactly radius pixels away is not
    // taken, and because only a strictly smaller distance replaces the best, the first of equally
    // near vertices is kept.
    double naechste = radius;
    for (int i = 0; i < elemente.size(); ++i) {
        const _Element &e = elemente[i];
        if (!istWand(e))
            continue;
        // The selector calls the given callback with each vertex index of the wall that should be
        // tested. The callback converts that vertex to screen space and compares it with the tap.
        auswahl(e, [&](int k) {
            const double d = _abstand(_weltZuSchirm(e.punkte[k]), s);
            if (d < naechste) {
                naechste = d;
                beste = Punktwahl{i, k};
            }
        });
    }
    return beste;
}

double SkizzeEditorModell::_abstandPunktStrecke(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF d = b - a;
    QPointF q = a;
    const double laenge2 = QPointF::dotProduct(d, d);
    // A zero-length segment has no direction, so its distance is simply the distance to a.
    if (laenge2 != 0) {
        // t is p projected onto the line, clamped so that the nearest point stays on the segment.
        // For example, a=(0,0), b=(10,0) and p=(15,3) give t=1.5, clamped to 1, so q=(10,0) and
        // the distance is about 5.83.
        const double t = std::clamp(QPointF::dotProduct(p - a, d) / laenge2, 0.0, 1.0);
        q = a + t * d;
    }
    return _abstand(p, q);
}

std::optional<QPointF> SkizzeEditorModell::_fangEcke(const QPointF &s) const
{
    // Tests every vertex of every wall within 18 pixels and returns the vertex's world position
    // rather than its index.
    const auto ecke = _naechsterPunkt(s, 18, [](const _Element &e, const auto &pruefe) {
        for (int k = 0; k < e.punkte.size(); ++k)
            pruefe(k);
    });
    return ecke ? std::optional(elemente[ecke->element].punkte[ecke->punkt]) : std::nullopt;
}

std::optional<Punktwahl> SkizzeEditorModell::_offenerEndpunktBei(const QPointF &s) const
{
    return _naechsterPunkt(s, 26, [](const _Element &e, const auto &pruefe) {
        // Only open walls with at least two points have ends to continue. For two points, indices
        // 0 and 1 are both tested.
        if (e.geschlossen || e.punkte.size() < 2)
            return;
        pruefe(0);
        pruefe(int(e.punkte.size()) - 1);
    });
}

std::optional<Punktwahl> SkizzeEditorModell::_punktBei(const QPointF &s, double maxPx) const
{
    return _naechsterPunkt(s, maxPx, [](const _Element &e, const auto &pruefe) {
        for (int k = 0; k < e.punkte.size(); ++k)
            pruefe(k);
    });
}

std::optional<Segmentwahl> SkizzeEditorModell::_segmentBei(const QPointF &s, double maxPx) const
{
    std::optional<Segmentwahl> beste;
    double naechste = maxPx;
    for (int i = 0; i < elemente.size(); ++i) {
        const _Element &e = elemente[i];
        if (!istWand(e))
            continue;
        const int n = int(e.punkte.size());
        // A closed wall has one segment more, from the last point back to the first via (j + 1) %
        // n. An open wall of n points has n - 1 segments, so an open single point has none.
        const int segmente = e.geschlossen ? n : n - 1;
        for (int j = 0; j < segmente; ++j) {
            const double d =
                _abstandPunktStrecke(s, _weltZuSchirm(e.punkte[j]), _weltZuSchirm(e.punkte[(j + 1) % n]));
            if (d < naechste) {
                naechste = d;
                beste = Segmentwahl{i, j};
            }
        }
    }
    return beste;
}

std::optional<int> SkizzeEditorModell::_textBei(const QPointF &s) const
{
    // Searches from the last element back and returns the first label within 40 pixels, not the
    // nearest one as the other tests do.
    for (int i = int(elemente.size()) - 1; i >= 0; --i) {
        const _Element &e = elemente[i];
        if (e.typ == u"text" && !e.punkte.isEmpty() && _abstand(_weltZuSchirm(e.punkte.first()), s) < 40)
            return i;
    }
    return std::nullopt;
}
