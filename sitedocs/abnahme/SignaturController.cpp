/*
 * Holds the signature strokes and turns them into a PNG. strichBeginnen opens a stroke with one
 * point, strichFortsetzen appends to the last stroke, and leeren drops them all. Each of these
 * emits geaendert. _zeichneStriche draws the strokes for both the box and the image, and alsPng
 * renders a snapshot of the strokes and area size off the GUI thread.
 */
#include "SignaturController.h"

#include "Fehler.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtConcurrent>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {
const QColor tinte(0x17, 0x23, 0x3A);
constexpr qreal strichBreite = 2.4;
constexpr qreal punktRadius = 1.4;
} // namespace

void SignaturController::strichBeginnen(const QPointF &punkt)
{
    m_striche.append(Strich{punkt});
    emit geaendert();
}

void SignaturController::strichFortsetzen(const QPointF &punkt)
{
    // A move before any press is dropped, because there is no stroke to extend.
    if (m_striche.isEmpty())
        return;
    m_striche.last().append(punkt);
    emit geaendert();
}

void SignaturController::leeren()
{
    m_striche.clear();
    emit geaendert();
}

void _zeichneStriche(QPainter &p, const QList<Strich> &striche)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (const Strich &s : striche) {
        // A tap leaves a single-point stroke. A path with one point would draw nothing, so it
        // becomes a filled dot of radius 1.4.
        if (s.size() == 1) {
            p.setPen(Qt::NoPen);
            p.setBrush(tinte);
            p.drawEllipse(s.first(), punktRadius, punktRadius);
            continue;
        }
        QPainterPath pfad(s.first());
        for (qsizetype i = 1; i < s.size(); ++i)
            pfad.lineTo(s[i]);
        p.setBrush(Qt::NoBrush);
        // Round caps and joins keep stroke ends and sharp turns from showing square corners.
        p.setPen(QPen(tinte, strichBreite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(pfad);
    }
    p.restore();
}

QByteArray SignaturController::_rendere(const QList<Strich> &striche, const QSizeF &groesse)
{
    // std::round rounds halves away from zero.
    const QSize pixel(int(std::round(groesse.width() * pngFaktor)), int(std::round(groesse.height() * pngFaktor)));
    // An area of 301.3 × 140 gives 753 × 350 pixels. A side that rounds to 0 throws, for example
    // 0.1 × 2.5 = 0.25.
    if (pixel.isEmpty())
        throw Fehler(u"Die Unterschrift hat keine Fläche."_s);
    QImage bild(pixel, QImage::Format_RGB32);
    // RGB32 has no transparency, so the ground is filled white before drawing.
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        // Scaling lets strokes recorded in box coordinates fill the larger image.
        p.scale(pngFaktor, pngFaktor);
        _zeichneStriche(p, striche);
    }
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    if (!bild.save(&puffer, "PNG") || png.isEmpty())
        throw Fehler(u"Die Unterschrift konnte nicht als Bild gespeichert werden."_s);
    return png;
}

QFuture<QByteArray> SignaturController::alsPng() const
{
    // QtConcurrent::run keeps its own copies of the strokes and size, so later changes to the
    // controller don't reach the render.
    return QtConcurrent::run(&SignaturController::_rendere, m_striche, m_groesse);
}
