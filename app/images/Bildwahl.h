#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <variant>

class QWidget;

// The outcome of picking a picture: the stored bare file name, or none (cancelled, or a message
// such as "Keine Kamera gefunden." or "Fehler: …" that has been shown already).
struct BildWahl
{
    std::optional<QString> datei;
    QString meldung;
};
using BildAntwort = std::function<void(const BildWahl &)>;

// Offers "Foto aufnehmen" and "Aus Galerie wählen" in a bottom sheet, takes the picture, cuts it to
// its centred square when `quadratisch` (in a worker) and stores it in the image folder as
// "<prefix>_<milliseconds>.jpg", or ".png" for PNG bytes. A picture that does not decode is refused
// with "Das Bild kann nicht gelesen werden." (or the format named that no decoder here reads) and
// nothing is stored. The answer comes once, and only while `kontext` still exists.
void waehleBild(QWidget *kontext, const QString &prefix, bool quadratisch, BildAntwort antwort);
void waehleTeilBild(QWidget *kontext, BildAntwort antwort);

// The centred square of the shorter side as JPEG of quality 85; bytes it cannot decode unchanged.
QByteArray _quadratischZuschneiden(const QByteArray &bytes);
// What is stored of picked bytes, and the file name's ending that says what they are.
struct ZuSpeichern
{
    QByteArray bytes;
    QString endung; // ".jpg" or ".png"
};
// The bytes turned upright and scaled down to the asked width where needed, and cut to their square
// when `quadratisch` (JPEG); JPEG and PNG that need none of it as they are; another format this build
// reads as PNG when it has transparency, else as JPEG. None, with the reason to show, when they decode
// to no picture.
std::variant<ZuSpeichern, QString> _bildZumSpeichern(const QByteArray &bytes, bool quadratisch);
