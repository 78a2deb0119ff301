/*
 * Records painting instead of turning it into pixels. A QPainter opened on a Malprotokoll draws
 * through the device's own Engine, and each draw call appends entries to liste in call order. Each
 * entry carries the pen and brush colours the engine last received through updateState. Lines and
 * rectangles give one entry per item. Ellipses, paths and polygons keep only their bounding box,
 * polygons are filed as paths, and pixmaps leave no trace. Malliste then filters the recording by
 * kind or collects its texts.
 */
#pragma once

// A paint device that records what is drawn on it (texts, lines, circles, rectangles and paths with
// their colours) instead of pixels, so tests can check a drawing by its operations.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>

// What was drawn, in order.
struct Malliste
{
    enum class Art { Text, Linie, Kreis, Rechteck, Pfad };

    // One recorded draw call. Only the fields for its kind are set; the colours and pen width come
    // from the painter state at the moment of the call.
    struct Eintrag
    {
        Art art;
        QString text;        // Text
        QLineF linie;        // Linie
        QRectF rahmen;       // Kreis, Rechteck, Pfad: the bounding box
        QColor stift;        // invalid without a pen
        double stiftBreite = 0;
        QColor pinsel;       // invalid without a brush
        int pixel = 0;       // Text: font size
        bool fett = false;   // Text
    };

    // Entries in the order the engine received the draw calls.
    QList<Eintrag> eintraege;

    // Texts in drawing order, duplicates kept, so tests can count how often a label was drawn.
    QStringList texte() const
    {
        QStringList t;
        for (const Eintrag &e : eintraege)
            if (e.art == Art::Text)
                t << e.text;
        return t;
    }
    QList<Eintrag> von(Art art) const
    {
        QList<Eintrag> l;
        for (const Eintrag &e : eintraege)
            if (e.art == art)
                l << e;
        return l;
    }
};

class Malprotokoll : public QPaintDevice
{
public:
    using Art = Malliste::Art;
    using Eintrag = Malliste::Eintrag;

    // Defaults to 800 × 600. The engine is a member that writes into this device's liste, so what
    // is recorded stays with the device.
    explicit Malprotokoll(QSize groesse = {800, 600}) : m_groesse(groesse), m_engine(this) {}

    // paintEngine is const, while the engine changes its pen and brush as it paints, hence the
    // const_cast.
    QPaintEngine *paintEngine() const override { return const_cast<Engine *>(&m_engine); }

    Malliste liste;

protected:
    // Reports a 32-bit device at 96 dpi with a device pixel ratio of 1. The millimetre sizes use
    // 25.4 mm per inch in integer arithmetic, for example 800 × 254 / 960 = 211 for the default
    // width. Metrics not listed give 0.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_groesse.width();
        case PdmHeight: return m_groesse.height();
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        case PdmWidthMM: return m_groesse.width() * 254 / 960;
        case PdmHeightMM: return m_groesse.height() * 254 / 960;
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claims every feature, so QPainter hands its primitives to this engine as they are
        // instead of emulating them through other calls.
        explicit Engine(Malprotokoll *ziel) : QPaintEngine(QPaintEngine::AllFeatures), m_ziel(ziel) {}

        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        Type type() const override { return QPaintEngine::User; }
        // Only changes to pen and brush are kept. Transform, clip and font changes are not
        // recorded.
        void updateState(const QPaintEngineState &s) override
        {
            if (s.state() & DirtyPen)
                m_stift = s.pen();
            if (s.state() & DirtyBrush)
                m_pinsel = s.brush();
        }
        // Pixmaps are dropped and leave no entry.
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawLines(const QLineF *linien, int anzahl) override
        {
            for (int i = 0; i < anzahl; ++i) {
                Eintrag e = _neu(Art::Linie);
                e.linie = linien[i];
                m_ziel->liste.eintraege << e;
            }
        }
        void drawRects(const QRectF *rechtecke, int anzahl) override
        {
            for (int i = 0; i < anzahl; ++i) {
                Eintrag e = _neu(Art::Rechteck);
                e.rahmen = rechtecke[i];
                m_ziel->liste.eintraege << e;
            }
        }
        void drawEllipse(const QRectF &r) override
        {
            Eintrag e = _neu(Art::Kreis);
            e.rahmen = r;
            m_ziel->liste.eintraege << e;
        }
        // A path keeps only its bounding box, so two paths with the same extent cannot be told
        // apart.
        void drawPath(const QPainterPath &pfad) override
        {
            Eintrag e = _neu(Art::Pfad);
            e.rahmen = pfad.boundingRect();
            m_ziel->liste.eintraege << e;
        }
        // Polygons are filed as Pfad with their bounding box. The fill mode is not recorded.
        void drawPolygon(const QPointF *punkte, int anzahl, PolygonDrawMode) override
        {
            Eintrag e = _neu(Art::Pfad);
            e.rahmen = QPolygonF(QList<QPointF>(punkte, punkte + anzahl)).boundingRect();
            m_ziel->liste.eintraege << e;
        }
        void drawTextItem(const QPointF &, const QTextItem &ti) override
        {
            Eintrag e = _neu(Art::Text);
            e.text = ti.text();
            // pixelSize is -1 for a font sized in points, so the pixel field only has a meaning
            // for fonts set in pixels.
            e.pixel = ti.font().pixelSize();
            // Any weight from Bold up counts as bold.
            e.fett = ti.font().weight() >= QFont::Bold;
            m_ziel->liste.eintraege << e;
        }

    private:
        // A pen with style NoPen or a brush with style NoBrush leaves its colour invalid, which
        // lets tests recognise an outline-only shape by !pinsel.isValid(). The pen width is only
        // copied along with the pen's colour.
        Eintrag _neu(Art art) const
        {
            Eintrag e{art};
            if (m_stift.style() != Qt::NoPen) {
                e.stift = m_stift.color();
                e.stiftBreite = m_stift.widthF();
            }
            if (m_pinsel.style() != Qt::NoBrush)
                e.pinsel = m_pinsel.color();
            return e;
        }

        Malprotokoll *m_ziel;
        QPen m_stift;
        QBrush m_pinsel;
    };

    QSize m_groesse;
    Engine m_engine;
};
