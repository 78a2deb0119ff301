/*
 * Recognises picture formats from their first bytes and checks them against the formats
 * QImageReader reports as installed. The dialog filter offers only formats that have a decoder.
 * unlesbaresFormat names a recognised format only when its decoder is missing, and ablehnung turns
 * that name into the refusal message. groesse writes byte counts with a decimal comma.
 */
#include "Bildformat.h"

#include <QImageReader>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

// Asked anew on each call, and compared against the decoder names used in the tables below.
bool lesbar(const QByteArray &format) { return QImageReader::supportedImageFormats().contains(format); }

// The brand of an ISO media file ("ftyp" box), which HEIC and AVIF pictures are.
QByteArray marke(const QByteArray &b) { return b.mid(4, 4) == "ftyp" ? b.mid(8, 4) : QByteArray(); }

} // namespace

namespace Bildformat {

QString dateiFilter()
{
    // Photos as cameras, phones and scanners write them; the decoder's name and the file endings.
    const struct
    {
        QByteArray format;
        QStringList endungen;
    } fotoFormate[] = {
        {"jpeg", {u"*.jpg"_s, u"*.jpeg"_s}}, {"png", {u"*.png"_s}},  {"webp", {u"*.webp"_s}},
        {"heic", {u"*.heic"_s}},             {"heif", {u"*.heif"_s}}, {"avif", {u"*.avif"_s}},
        {"tiff", {u"*.tif"_s, u"*.tiff"_s}}, {"bmp", {u"*.bmp"_s}},  {"gif", {u"*.gif"_s}},
    };
    QStringList endungen;
    // A format without a decoder drops out entirely: with only jpeg and png installed, the filter
    // reads "Bilder (*.jpg *.jpeg *.png);;Alle Dateien (*)".
    for (const auto &f : fotoFormate)
        if (lesbar(f.format))
            endungen << f.endungen;
    return u"Bilder ("_s + endungen.join(u' ') + u");;Alle Dateien (*)"_s;
}

QString unlesbaresFormat(const QByteArray &b)
{
    QByteArray format;
    QString name;
    const QByteArray m = marke(b);
    // The ISO media brands map to HEIC or AVIF, and WebP is RIFF with "WEBP" at offset 8. The
    // other branches compare fixed leading signatures, so bytes shorter than a signature match
    // nothing.
    if (m == "heic" || m == "heix" || m == "hevc" || m == "hevx" || m == "heim" || m == "heis" || m == "mif1"
        || m == "msf1") {
        format = "heic";
        name = u"HEIC"_s;
    } else if (m == "avif" || m == "avis") {
        format = "avif";
        name = u"AVIF"_s;
    } else if (b.startsWith("RIFF") && b.mid(8, 4) == "WEBP") {
        format = "webp";
        name = u"WebP"_s;
    } else if (b.startsWith("II*\0"_ba) || b.startsWith("MM\0*"_ba)) {
        format = "tiff";
        name = u"TIFF"_s;
    } else if (b.startsWith("\xFF\x0A"_ba) || b.startsWith("\0\0\0\x0CJXL "_ba)) {
        format = "jxl";
        name = u"JPEG-XL"_s;
    }
    // Empty both for unknown bytes and for a recognised format whose decoder is installed, so the
    // caller falls back to the generic message.
    return name.isEmpty() || lesbar(format) ? QString() : name;
}

QString ablehnung(const QByteArray &bytes)
{
    const QString format = unlesbaresFormat(bytes);
    if (format.isEmpty())
        return u"Das Bild kann nicht gelesen werden."_s;
    return format + u"-Bilder kann das Programm nicht lesen. Speichere das Bild als JPEG oder PNG und wähle es dann."_s;
}

QString groesse(qint64 bytes)
{
    constexpr double kilo = 1024;
    const double kb = bytes / kilo, mb = kb / kilo, gb = mb / kilo;
    // One decimal with a comma, so 1.5 MB shows as "1,5 MB".
    const auto zahl = [](double x) { return QString::number(x, 'f', 1).replace(u'.', u','); };
    if (gb >= 1)
        return zahl(gb) + u" GB"_s;
    if (mb >= 1)
        return zahl(mb) + u" MB"_s;
    // Below one MB the result is whole kilobytes, never less than 1: 0 bytes give "1 KB", and 1536
    // bytes round 1.5 up to "2 KB".
    return QString::number(qMax<qint64>(1, qRound64(kb))) + u" KB"_s;
}

} // namespace Bildformat
