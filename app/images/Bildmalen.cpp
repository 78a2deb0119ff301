/*
 * Decodes pictures for small squares and paints them so they cover a rounded field. vorschau reads
 * through QImageReader with EXIF orientation applied and asks the decoder for a reduced size when
 * the picture is much larger than needed. It keeps its results in one cache shared by all callers.
 * maleDeckend crops the centre of such an image to fill the field.
 */
#include "Bildmalen.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

bool Bildmalen::lesbar(const QString &pfad)
{
    QImageReader leser(pfad);
    leser.setDecideFormatFromContent(true);
    return leser.canRead();
}

QImage Bildmalen::vorschau(const QString &pfad, int seite)
{
    // Holds up to 64 decoded images. The key carries the modification time, so a replaced file
    // misses the cache instead of showing the old picture. Failed reads are not stored and are
    // tried again on every call.
    static QCache<QString, QImage> cache(64);
    const QFileInfo info(pfad);
    const QString schluessel = u"%1|%2|%3"_s.arg(pfad).arg(seite).arg(info.lastModified().toMSecsSinceEpoch());
    if (const QImage *bild = cache.object(schluessel))
        return *bild;
    QImageReader leser(pfad);
    leser.setAutoTransform(true);
    leser.setDecideFormatFromContent(true);
    const QSize gross = leser.size();
    // Only ever shrinks: the shorter side becomes twice the requested side. For example, 4000×3000
    // at side 100 decodes at about 267×200, while smaller pictures decode whole.
    if (gross.isValid() && qMin(gross.width(), gross.height()) > 2 * seite)
        leser.setScaledSize(gross.scaled(2 * seite, 2 * seite, Qt::KeepAspectRatioByExpanding));
    QImage bild = leser.read();
    if (!bild.isNull())
        cache.insert(schluessel, new QImage(bild));
    return bild;
}

void Bildmalen::maleDeckend(QPainter &p, const QRectF &feld, qreal radius, const QImage &bild)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath form;
    form.addRoundedRect(feld, radius, radius);
    p.setClipPath(form);
    const QSizeF ziel = QSizeF(bild.size()).scaled(feld.size(), Qt::KeepAspectRatioByExpanding);
    // Source rectangle in image pixels. For a 400×200 image in a 100×100 field, ziel is 200×100
    // and quelle is (100, 0, 200, 200), which is the centred square.
    const QRectF quelle((ziel.width() - feld.width()) / 2 * bild.width() / ziel.width(),
                        (ziel.height() - feld.height()) / 2 * bild.height() / ziel.height(),
                        feld.width() * bild.width() / ziel.width(), feld.height() * bild.height() / ziel.height());
    p.drawImage(feld, bild, quelle);
    p.restore();
}
