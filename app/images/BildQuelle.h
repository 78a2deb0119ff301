#pragma once

#include "Fotogrenze.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

// Where pictures come from: the camera or an image file. The platform's own implementation asks
// the user; tests put in a double.
class BildQuelle
{
public:
    enum class Herkunft { Kamera, Galerie };

    // What is asked of the source; a source that cannot honour a setting leaves it.
    struct Wunsch
    {
        int maxBreite = 1600;
        int qualitaet = 82;
        bool rueckkamera = true;
        bool metadaten = true;
    };

    // A picture's bytes; none when the user cancelled. `meldung` is the message to show when there is
    // none for another reason ("Keine Kamera gefunden.", "Fehler: …").
    struct Ergebnis
    {
        std::optional<QByteArray> bytes;
        QString meldung;
    };
    using Antwort = std::function<void(Ergebnis)>;

    virtual ~BildQuelle() = default;
    // Answers once, possibly later, on the user-interface thread.
    virtual void hole(QWidget *kontext, Herkunft herkunft, const Wunsch &wunsch, Antwort antwort) = 0;

    static BildQuelle &i();
    // Replaces the source (tests); none returns to the platform's own.
    static void setzeQuelle(std::unique_ptr<BildQuelle> quelle);
};

// This machine's source: files through the system's file dialog, scaled to the wanted width
// in a worker; there is no camera.
class DesktopBildQuelle : public BildQuelle
{
public:
    void hole(QWidget *kontext, Herkunft herkunft, const Wunsch &wunsch, Antwort antwort) override;

    // A larger file is refused with its size before it is read.
    static constexpr qint64 maxBytes = Fotogrenze::bytes;

    // Turns the picture upright and scales it down to `maxBreite`, encoded as JPEG (PNG when it has
    // transparency); bytes that need neither, or that it cannot decode, unchanged.
    static QByteArray _verkleinert(const QByteArray &bytes, int maxBreite, int qualitaet);
    // The file's bytes, scaled; or why there are none.
    static Ergebnis _lies(const QString &pfad, const Wunsch &wunsch);
};

// A source that answers with what the test put in and records what was asked.
class TestBildQuelle : public BildQuelle
{
public:
    void hole(QWidget *kontext, Herkunft herkunft, const Wunsch &wunsch, Antwort antwort) override;

    Ergebnis antwort;  // none: cancelled
    int anfragen = 0;
    std::optional<Herkunft> letzteHerkunft;
    Wunsch letzterWunsch;
};
