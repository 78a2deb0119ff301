#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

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
// "<prefix>_<milliseconds>.jpg". A picture that does not decode is refused with "Das Bild kann nicht
// gelesen werden." and nothing is stored. The answer comes once, and only while `kontext` still exists.
void waehleBild(QWidget *kontext, const QString &prefix, bool quadratisch, BildAntwort antwort);
void waehleTeilBild(QWidget *kontext, BildAntwort antwort);

// The centred square of the shorter side as JPEG of quality 85; bytes it cannot decode unchanged.
QByteArray _quadratischZuschneiden(const QByteArray &bytes);
// What is stored of picked bytes: none when they decode to no picture, else the bytes, cut to their
// square when `quadratisch`.
std::optional<QByteArray> _bildZumSpeichern(const QByteArray &bytes, bool quadratisch);
