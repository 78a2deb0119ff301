/*
 * Lets the user take or pick a picture and stores it in the image folder. A bottom sheet chooses
 * camera or gallery, and BildQuelle delivers the bytes. _bildZumSpeichern then runs on a worker
 * thread and decides the stored bytes and file ending. Back on the watcher's thread, speichere
 * writes the file or verwirf reports the refusal. The QPointer to the context is checked at every
 * step, so nothing is written or answered once the widget is gone.
 */
#include "Bildwahl.h"

#include "Datei.h"
#include "BildQuelle.h"
#include "Bildeinlesen.h"
#include "Bildformat.h"
#include "BottomSheet.h"
#include "Dialoge.h"
#include "Icon.h"
#include "Plattform.h"
#include "Repo.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray quadrat(const QImage &bild, const QByteArray &bytes)
{
    // Centred square of the shorter side: 4000×3000 gives s = 3000, cut from x = 500, y = 0.
    const int s = qMin(bild.width(), bild.height());
    const QImage ausschnitt = bild.copy((bild.width() - s) / 2, (bild.height() - s) / 2, s, s);
    QByteArray aus;
    QBuffer puffer(&aus);
    puffer.open(QIODevice::WriteOnly);
    // If encoding fails, the bytes passed in are returned unchanged.
    if (!ausschnitt.save(&puffer, "JPEG", 85))
        return bytes;
    return aus;
}

} // namespace

QByteArray _quadratischZuschneiden(const QByteArray &bytes)
{
    QImage bild;
    if (!bild.loadFromData(bytes))
        return bytes;
    return quadrat(bild, bytes);
}

std::variant<ZuSpeichern, QString> _bildZumSpeichern(const QByteArray &bytes, bool quadratisch)
{
    QBuffer puffer;
    puffer.setData(bytes);
    puffer.open(QIODevice::ReadOnly);
    // The format is sniffed from the content before decoding, so the passthrough below depends on
    // what the bytes are, not on any name.
    const QByteArray format = QImageReader::imageFormat(&puffer);
    // Upright and at most as wide as a picture is asked for, whichever source delivered it.
    const Bildeinlesen::Gelesen gelesen = Bildeinlesen::lies(bytes, BildQuelle::Wunsch{}.maxBreite);
    const QImage &bild = gelesen.bild;
    if (bild.isNull())
        return Bildformat::ablehnung(bytes);
    // Cutting always re-encodes, and it works on the already upright and scaled image.
    if (quadratisch)
        return ZuSpeichern{quadrat(bild, bytes), u".jpg"_s};
    // Only bytes that needed neither turning nor scaling are kept byte for byte; everything else
    // is re-encoded below.
    if (!gelesen.gewandelt && format == "jpeg")
        return ZuSpeichern{bytes, u".jpg"_s};
    if (!gelesen.gewandelt && format == "png")
        return ZuSpeichern{bytes, u".png"_s};
    // Under a name that says what they are, in a format every reader of the image folder knows.
    const bool durchsichtig = bild.hasAlphaChannel();
    QByteArray aus;
    QBuffer ziel(&aus);
    ziel.open(QIODevice::WriteOnly);
    // PNG keeps transparency and uses the default compression (-1). Opaque pictures become JPEG at
    // the quality asked of picture sources.
    if (!bild.save(&ziel, durchsichtig ? "PNG" : "JPEG", durchsichtig ? -1 : BildQuelle::Wunsch{}.qualitaet))
        return Bildformat::ablehnung(bytes);
    return ZuSpeichern{aus, durchsichtig ? u".png"_s : u".jpg"_s};
}

namespace {

void speichere(QPointer<QWidget> kontext, const QString &prefix, const ZuSpeichern &bild, const BildAntwort &antwort)
{
    // Nobody is left to store a record naming the picture: no file is written that none would name.
    if (!kontext)
        return;
    const QByteArray &bytes = bild.bytes;
    // Milliseconds from Plattform::jetzt make the name, such as "teil_1700000000000.jpg", distinct
    // for pictures stored at different instants.
    const QString name = prefix + u'_' + QString::number(Plattform::jetzt().toMSecsSinceEpoch()) + bild.endung;
    BildWahl wahl;
    QSaveFile datei(Plattform::pfad(Repo::i().bilderPfad(), name));
    // The name is handed back only when opening, writing every byte and Datei::fertig all succeed.
    // Otherwise the message carries Datei::fehlerText.
    if (datei.open(QIODevice::WriteOnly) && datei.write(bytes) == bytes.size() && Datei::fertig(datei))
        wahl.datei = name;
    else
        wahl.meldung = u"Fehler: Das Bild konnte nicht gespeichert werden: "_s + Datei::fehlerText(datei);
    // The failure is shown before the answer is given, so the caller receives a message that has
    // already been displayed.
    if (!wahl.meldung.isEmpty())
        zeigeSnack(kontext, wahl.meldung);
    if (antwort)
        mitFehlerSnack(kontext, [&] { antwort(wahl); });
}

// Bytes that decode to no picture would be stored as a blank tile and a black viewer: nothing is stored.
void verwirf(QPointer<QWidget> kontext, const QString &grund, const BildAntwort &antwort)
{
    if (!kontext)
        return;
    const BildWahl wahl{std::nullopt, grund};
    zeigeSnack(kontext, wahl.meldung);
    if (antwort)
        mitFehlerSnack(kontext, [&] { antwort(wahl); });
}

} // namespace

// The closure chain copies prefix, quadratisch and antwort by value, because each stage runs after
// this function has returned.
void waehleBild(QWidget *kontext, const QString &prefix, bool quadratisch, BildAntwort antwort)
{
    auto *sheet = new BottomSheet(kontext);
    sheet->setAccessibleName(u"Bild wählen"_s);
    sheet->eintrag(Icon::photoCamera, u"Foto aufnehmen"_s);
    sheet->eintrag(Icon::photoLibrary, u"Aus Galerie wählen"_s);
    QPointer<QWidget> ziel(kontext);
    QObject::connect(sheet, &QDialog::finished, sheet, [sheet, ziel, prefix, quadratisch, antwort] {
        const int wahl = sheet->gewaehlt();
        // A negative choice answers with an empty BildWahl: no file and no message.
        if (wahl < 0) {
            if (ziel && antwort)
                mitFehlerSnack(ziel, [&] { antwort({}); });
            return;
        }
        // Row 0 is the camera and any other row is the gallery, matching the order in which the
        // entries were added.
        const auto herkunft = wahl == 0 ? BildQuelle::Herkunft::Kamera : BildQuelle::Herkunft::Galerie;
        BildQuelle::i().hole(ziel, herkunft, {}, [ziel, prefix, quadratisch, antwort](BildQuelle::Ergebnis e) {
            // No bytes means the source failed or was cancelled. Its message, if any, is shown and
            // passed on, and nothing is stored.
            if (!e.bytes) {
                if (!ziel)
                    return;
                if (!e.meldung.isEmpty())
                    zeigeSnack(ziel, e.meldung);
                if (antwort)
                    mitFehlerSnack(ziel, [&] { antwort({std::nullopt, e.meldung}); });
                return;
            }
            // Has no parent: it deletes itself once the result has been handled.
            auto *beobachter = new QFutureWatcher<std::variant<ZuSpeichern, QString>>;
            QObject::connect(beobachter, &QFutureWatcherBase::finished, beobachter,
                             [beobachter, ziel, prefix, antwort] {
                                 // deleteLater only takes effect after this slot returns, so
                                 // reading result() afterwards still works.
                                 beobachter->deleteLater();
                                 const std::variant<ZuSpeichern, QString> bild = beobachter->result();
                                 if (const ZuSpeichern *z = std::get_if<ZuSpeichern>(&bild))
                                     speichere(ziel, prefix, *z, antwort);
                                 else
                                     verwirf(ziel, std::get<QString>(bild), antwort);
                             });
            // Decoding, scaling and re-encoding happen off the GUI thread. The bytes are passed by
            // value to the worker.
            beobachter->setFuture(QtConcurrent::run(_bildZumSpeichern, *e.bytes, quadratisch));
        });
    });
    sheet->open();
}

// Part pictures are always cut square and stored under the prefix "teil".
void waehleTeilBild(QWidget *kontext, BildAntwort antwort) { waehleBild(kontext, u"teil"_s, true, std::move(antwort)); }
