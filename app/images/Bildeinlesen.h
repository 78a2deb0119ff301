#pragma once

#include <QByteArray>
#include <QImage>

// Reads picked pictures the way they are meant to be seen: upright, and never larger in memory than
// what is kept of them.
namespace Bildeinlesen {

// More pixels than any camera takes: a picture that claims more is a trap, not a photo.
constexpr qint64 maxPixel = 250'000'000;

struct Gelesen
{
    QImage bild;         // null: not readable
    bool gewandelt = false;  // turned upright or scaled down: the bytes no longer show `bild`
};

// The picture with its EXIF orientation applied, scaled down to `maxBreite` upright pixels. A JPEG is
// decoded at that size already, so a 108 MP photo takes a few MB; a format that cannot be decoded
// scaled stays within the decoder's allocation limit. Null for a picture that claims more than
// `maxPixel`, that does not decode, or a JPEG whose data end before its end marker (it would come out
// grey below the cut).
Gelesen lies(const QByteArray &bytes, int maxBreite);

// The bytes of a JPEG reach its end marker; other bytes are not judged here.
bool jpegVollstaendig(const QByteArray &bytes);

} // namespace Bildeinlesen
