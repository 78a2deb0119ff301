/*
 * Draws symbols from the icon font and wraps them as QIcons. schrift builds the font at a pixel
 * size with no fallback to other fonts, zeichen turns a code point into a one-character string,
 * male draws it centred in a field, and maleUmriss strokes its outline on the same baseline.
 * GlyphEngine holds a symbol text and a colour choice, asks Thema for the current roles each time
 * it paints, and keeps finished pictures in QPixmapCache under a key that includes the colour. The
 * icon overloads build such engines; the QColor form wraps a fixed colour in a Farbwahl that
 * ignores the roles.
 */
#include "Icon.h"

#include "Thema.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

using namespace Qt::Literals::StringLiterals;

namespace Icon {

QString familie() { return u"Material Icons"_s; }

QFont schrift(qreal pixel)
{
    QFont f(familie());
    // A field lower than half a pixel rounds to 0; the clamp keeps the size at 1 pixel.
    f.setPixelSize(qMax(1, qRound(pixel)));
    // A code point or name the icon font lacks is not filled in from another font.
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QString zeichen(char32_t glyph)
{
    const char32_t c[] = {glyph};
    return QString::fromUcs4(c, 1);
}

void male(QPainter &p, const QRectF &feld, const QString &name, const QColor &farbe)
{
    p.save();
    p.setFont(schrift(feld.height()));
    p.setPen(farbe);
    // TextSingleLine keeps a ligature name such as "warehouse" on one line, so the font can join
    // it into one symbol.
    p.drawText(feld, Qt::AlignCenter | Qt::TextSingleLine, name);
    p.restore();
}

void male(QPainter &p, const QRectF &feld, char32_t glyph, const QColor &farbe) { male(p, feld, zeichen(glyph), farbe); }

void maleUmriss(QPainter &p, const QRectF &feld, char32_t glyph, const QColor &farbe, qreal linie)
{
    const QFont f = schrift(feld.height());
    const QFontMetricsF fm(f);
    QPainterPath pfad;
    // The baseline where drawText with AlignCenter puts it, so both forms of a symbol line up.
    pfad.addText(feld.center().x() - fm.horizontalAdvance(zeichen(glyph)) / 2,
                 feld.center().y() + (fm.ascent() - fm.descent()) / 2, f, zeichen(glyph));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Round caps and joins keep corners of the outline soft; half of the line width falls outside
    // the glyph's shape.
    p.strokePath(pfad, QPen(farbe, linie, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.restore();
}

namespace {

class GlyphEngine : public QIconEngine
{
public:
    GlyphEngine(QString text, Farbwahl farbe) : m_text(std::move(text)), m_farbe(std::move(farbe)) {}

    // Draws straight onto the target without the cache; the state is ignored here and in
    // scaledPixmap.
    void paint(QPainter *p, const QRect &rect, QIcon::Mode mode, QIcon::State) override { _male(*p, rect, _farbe(mode)); }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        // A button laid out without room for its icon asks for an empty picture.
        if (size.isEmpty())
            return {};
        // Drawing a symbol loads the icon font at that size, which the font cache lets go again soon; a row
        // made anew with each change of the store would load it each time.
        const QColor farbe = _farbe(mode);
        // The colour is part of the key, so after a theme change the pictures of the old colours
        // are not found again. A 24x24 request at scale 2 gives the part "24x24@2".
        const QString schluessel = u"glyph:%1:%2x%3@%4:%5"_s.arg(m_text)
                                       .arg(size.width())
                                       .arg(size.height())
                                       .arg(scale)
                                       .arg(farbe.rgba(), 0, 16);
        QPixmap bild;
        if (QPixmapCache::find(schluessel, &bild))
            return bild;
        // The pixmap has device pixels: 24x24 at scale 1.5 gives 36x36, and the pixel ratio makes
        // it lay out as 24x24 again.
        bild = QPixmap(size * scale);
        bild.setDevicePixelRatio(scale);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        _male(p, QRect(QPoint(), size), farbe);
        p.end();
        QPixmapCache::insert(schluessel, bild);
        return bild;
    }

    QIconEngine *clone() const override { return new GlyphEngine(m_text, m_farbe); }

private:
    // Disabled always uses onSurface at 38 % and ignores m_farbe; an empty Farbwahl falls back to
    // onSurfaceVariant.
    QColor _farbe(QIcon::Mode mode) const
    {
        const FarbRollen &r = Thema::i().rollen();
        if (mode == QIcon::Disabled)
            return mitDeckkraft(r.onSurface, 0.38);
        return m_farbe ? m_farbe(r) : r.onSurfaceVariant;
    }

    void _male(QPainter &p, const QRect &rect, const QColor &farbe) const
    {
        // The symbol gets a square as wide as the shorter side, so a 32x24 rect draws a 24x24
        // symbol around its centre.
        const qreal seite = qMin(rect.width(), rect.height());
        male(p, QRectF(rect.center().x() + 0.5 - seite / 2, rect.center().y() + 0.5 - seite / 2, seite, seite), m_text,
             farbe);
    }

    QString m_text;
    Farbwahl m_farbe;
};

} // namespace

QIcon icon(char32_t glyph, Farbwahl farbe) { return QIcon(new GlyphEngine(zeichen(glyph), std::move(farbe))); }
QIcon icon(const QString &name, Farbwahl farbe) { return QIcon(new GlyphEngine(name, std::move(farbe))); }

QIcon icon(char32_t glyph, const QColor &farbe)
{
    // The colour is captured by value and the roles are ignored; disabled still follows _farbe.
    return icon(glyph, [farbe](const FarbRollen &) { return farbe; });
}

} // namespace Icon
