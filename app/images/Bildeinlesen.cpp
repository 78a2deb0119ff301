#include "Bildeinlesen.h"

#include <QBuffer>
#include <QImageReader>

namespace Bildeinlesen {

bool jpegVollstaendig(const QByteArray &b)
{
    if (!b.startsWith("\xFF\xD8"))
        return true;
    const auto *d = reinterpret_cast<const uchar *>(b.constData());
    const qsizetype n = b.size();
    qsizetype i = 2;
    while (i + 1 < n) {
        if (d[i] != 0xFF) {
            // Entropy-coded data (and stray bytes the decoder skips as well): on to the next marker.
            const void *ff = memchr(d + i, 0xFF, size_t(n - i));
            if (!ff)
                return false;
            i = static_cast<const uchar *>(ff) - d;
            continue;
        }
        const uchar m = d[i + 1];
        if (m == 0xD9)
            return true;
        if (m == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        // A stuffed zero, a restart marker or a marker without a length.
        if (m == 0x00 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {
            i += 2;
            continue;
        }
        if (i + 3 >= n)
            return false;
        const int laenge = (d[i + 2] << 8) | d[i + 3];
        if (laenge < 2)
            return false;
        // Segments, also the EXIF thumbnail with its own end marker, are passed by their length.
        i += 2 + laenge;
    }
    return false;
}

Gelesen lies(const QByteArray &bytes, int maxBreite)
{
    QBuffer quelle;
    quelle.setData(bytes);
    quelle.open(QIODevice::ReadOnly);
    QImageReader leser(&quelle);
    leser.setAutoTransform(true);
    const QSize roh = leser.size();
    if (!roh.isValid() || qint64(roh.width()) * roh.height() > maxPixel)
        return {};
    if (leser.format() == "jpeg" && !jpegVollstaendig(bytes))
        return {};
    // The size is read before the picture is turned upright; the width that counts is upright.
    const bool gedreht = leser.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize aufrecht = gedreht ? roh.transposed() : roh;
    const bool verkleinert = maxBreite > 0 && aufrecht.width() > maxBreite;
    if (verkleinert) {
        const QSize ziel(maxBreite, qMax(1, qRound(aufrecht.height() * double(maxBreite) / aufrecht.width())));
        leser.setScaledSize(gedreht ? ziel.transposed() : ziel);
    }
    Gelesen g;
    g.bild = leser.read();
    g.gewandelt = !g.bild.isNull() && (verkleinert || leser.transformation() != QImageIOHandler::TransformationNone);
    return g;
}

} // namespace Bildeinlesen
