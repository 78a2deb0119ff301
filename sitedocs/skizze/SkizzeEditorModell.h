#pragma once

#include "Aufmass.h"
#include "SkizzeDoc.h"

#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <variant>

enum class _Werkzeug { wand, punkt, mass, frei, text, ansicht, radieren };
// "_Werkzeug.wand" and so on.
QString werkzeugText(_Werkzeug werkzeug);

// A vertex: the element and the index of its point.
struct Punktwahl
{
    int element;
    int punkt;
    bool operator==(const Punktwahl &) const = default;
};

// Segment j of a wall joins point j to point (j + 1) mod n.
struct Segmentwahl
{
    int element;
    int segment;
    bool operator==(const Segmentwahl &) const = default;
};

// What the context menu was opened on; index is the point or segment, unused for a label.
struct KontextZiel
{
    enum Art { Text, Punkt, Segment } art;
    int element;
    int index = 0;
};

struct KontextEintrag
{
    QString text;
    QString wert;
};

// The segment the measure dialog works on: `bewegt` moves, `fest` stays.
struct MassZiel
{
    int element;
    int fest;
    int bewegt;
    bool endeBewegt;
    double laenge;
    double winkel; // degrees, 0 right, 90 up on the screen
    // The length as the segment's label gives it; none: laenge rounded.
    std::optional<qint64> zentimeter;
};

// What a tap needs from the screen before it can finish.
enum class Nachfrage { keine, text, mass };

// The sketch editor without its widgets: the sketch being edited, what is being drawn, the view,
// the undo stack, the tools and their hit tests. Positions it is given are pixels of the drawing
// area; every hit radius is in those pixels. Each change is announced by veraendert().
class SkizzeEditorModell : public QObject
{
    Q_OBJECT

public:
    static constexpr int verlaufGrenze = 40;
    static constexpr double zoomMin = 0.05, zoomMax = 30, einpassenMax = 20;

    explicit SkizzeEditorModell(QObject *parent = nullptr);

    QList<_Element> elemente;
    QList<QPointF> offeneWand;
    std::optional<_Element> freiAktuell;
    _Werkzeug werkzeug = _Werkzeug::wand;
    bool winkelFang = true;
    qint64 farbe = skizzeStandardFarbe;
    double zoom = 1;
    QPointF pan;
    // The drawing area as measured by the last fit; the zoom buttons zoom about its centre.
    QSizeF groesse;
    bool geaendert = false;
    QString name;
    QStringList verlauf;
    double startZoom = 1;
    QPointF startFokus;
    std::optional<Punktwahl> ziehen;

    // Sets a value and tells the screen; none of these counts as a change of the sketch.
    void setzeWerkzeug(_Werkzeug w);
    void setzeFarbe(qint64 argb);
    void setzeWinkelFang(bool an);
    void setzeName(const QString &neu);
    // After a successful save: no unsaved changes.
    void setzeGespeichert();

    // View.
    QPointF _weltZuSchirm(const QPointF &welt) const { return welt * (zoom * 40) + pan; }
    QPointF _schirmZuWelt(const QPointF &schirm) const { return (schirm - pan) / (zoom * 40); }
    void zoomUmPunkt(const QPointF &c, double faktor);
    void _zoomUm(double faktor);
    // deltaY < 0: the wheel turned up (zoom in); anything else zooms out, 0 included.
    void _mausrad(const QPointF &pos, double deltaY);
    // An empty size means the area is not laid out yet: nothing happens.
    void _einpassen(const QSizeF &flaeche);

    // History.
    void _snapshot();
    void _undo();
    // The part of "Alles löschen" after the user has confirmed.
    void _alleLoeschen();
    bool kannRueckgaengig() const { return !verlauf.isEmpty() || !offeneWand.isEmpty(); }

    // Tools.
    Nachfrage _tap(const QPointF &s);
    void _scaleStart(const QPointF &fokus, int zeiger);
    void _scaleUpdate(const QPointF &fokus, int zeiger, double skala);
    void _scaleEnd();
    void _wandAbschliessen(bool geschlossen);
    void _wandFortsetzen(int element, int punkt);
    // `text` is what the text dialog gave; blank adds nothing.
    void _textSetzen(const QPointF &w, const QString &text);
    void _radieren(const QPointF &s);
    QPointF _snap(const QPointF &a, const QPointF &b) const;
    QPointF _snapZiehen(QPointF w, int element, int punkt) const;
    void sperreUmschalten(const Punktwahl &p);

    // Hit tests.
    std::optional<QPointF> _fangEcke(const QPointF &s) const;
    std::optional<Punktwahl> _offenerEndpunktBei(const QPointF &s) const;
    std::optional<Punktwahl> _punktBei(const QPointF &s, double maxPx = 26) const;
    std::optional<Segmentwahl> _segmentBei(const QPointF &s, double maxPx = 26) const;
    std::optional<int> _textBei(const QPointF &s) const;
    static double _abstand(const QPointF &a, const QPointF &b);
    static double _abstandPunktStrecke(const QPointF &p, const QPointF &a, const QPointF &b);

    // Context menu and measure dialog.
    std::optional<KontextZiel> kontextZiel(const QPointF &s) const;
    QList<KontextEintrag> kontextEintraege(const KontextZiel &ziel) const;
    // "del", "lock" and "seg"; "txt" and "mass" need a dialog first.
    void kontextAusfuehren(const KontextZiel &ziel, const QString &wert);
    void textAendern(int element, const QString &text);
    // The segment near s and what the dialog shows, or the message that says why there is none.
    std::variant<MassZiel, QString> massZiel(const QPointF &s) const;
    // Unreadable input keeps the current value; a length above 100 km counts as unreadable.
    void massAnwenden(const MassZiel &ziel, const QString &laenge, const QString &winkel);
    void _segmentEntfernen(int element, int segment);

    // The sum over closed walls; the badge shows it when above 0.
    double gesamtFlaeche() const;
    // The same sum in decimal, as the badge shows it.
    Aufmass gesamtAufmass() const;

signals:
    void veraendert();

private:
    // The nearest wall point within `radius` pixels among those `auswahl(element, pruefe)` hands to pruefe(index).
    template <typename Auswahl>
    std::optional<Punktwahl> _naechsterPunkt(const QPointF &s, double radius, Auswahl auswahl) const;
    void _geaendert();
    void _panZoom(const QPointF &fokus, double skala);
    void _padSperren(_Element &e) const;
};
