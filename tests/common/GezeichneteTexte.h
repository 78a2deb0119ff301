#pragma once

// Where a widget draws its texts: the widget is painted onto a device whose engine draws nothing and
// notes each text with the box it takes in the widget, clipped as the screen clips it. So a test can
// ask whether a label, a hint and a value are drawn over each other, by geometry and not by pixels.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QWidget>

namespace GezeichneteTexte {

struct Text
{
    QString text;
    QRectF feld;  // in the coordinates of the painted widget
    QString familie;  // of the font it is drawn in: a symbol of the icon font is drawn as text too
};

class Sammler : public QPaintEngine
{
public:
    Sammler() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QList<Text> texte;
    QWidget *wurzel = nullptr;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const QString t = item.text().trimmed();
        if (t.isEmpty())
            return;
        const QFontMetricsF m(item.font());
        QRectF feld(p.x(), p.y() - m.ascent(), item.width(), m.ascent() + m.descent());
        if (painter()->hasClipping())
            feld &= painter()->clipBoundingRect();
        feld = painter()->combinedTransform().mapRect(feld);
        // The painter works in the coordinates of the widget it paints; the box is wanted in the root's.
        if (auto *w = dynamic_cast<QWidget *>(painter()->device()); w && wurzel && wurzel->isAncestorOf(w))
            feld.translate(w->mapTo(wurzel, QPoint()));
        if (!systemClip().isEmpty())
            feld &= QRectF(systemClip().boundingRect());
        if (feld.width() > 0.5 && feld.height() > 0.5)
            texte << Text{t, feld, item.font().family()};
    }
};

class Geraet : public QPaintDevice
{
public:
    explicit Geraet(QSize groesse) : m_groesse(groesse) {}
    Sammler sammler;
    QPaintEngine *paintEngine() const override { return const_cast<Sammler *>(&sammler); }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_groesse.width();
        case PdmHeight:
            return m_groesse.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmWidthMM:
            return m_groesse.width() * 254 / 960;
        case PdmHeightMM:
            return m_groesse.height() * 254 / 960;
        }
        return 0;
    }

private:
    QSize m_groesse;
};

inline QList<Text> von(QWidget *w)
{
    Geraet geraet(w->size());
    geraet.sammler.wurzel = w;
    w->render(&geraet, QPoint(), QRegion(), QWidget::DrawChildren);
    return geraet.sammler.texte;
}

// Pairs of texts drawn over each other by more than a sliver (antialiasing and tight line boxes touch).
inline QStringList ueberlappungen(const QList<Text> &texte)
{
    QStringList funde;
    for (qsizetype i = 0; i < texte.size(); ++i)
        for (qsizetype j = i + 1; j < texte.size(); ++j) {
            // One text painted twice in one place (a style drawing a control's text again) is one text.
            if (texte[i].text == texte[j].text && (texte[i].feld.center() - texte[j].feld.center()).manhattanLength() < 2)
                continue;
            const QRectF schnitt = texte[i].feld & texte[j].feld;
            if (schnitt.width() > 2 && schnitt.height() > 3)
                funde << QStringLiteral("„%1“ über „%2“").arg(texte[i].text, texte[j].text);
        }
    return funde;
}

} // namespace GezeichneteTexte
