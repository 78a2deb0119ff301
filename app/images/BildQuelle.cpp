/*
 * Keeps one process-wide picture source, created as the desktop source on first use and
 * replaceable for tests. The desktop source answers a camera request at once with a message. For
 * files it opens a non-modal file dialog and reads the chosen file in a worker with a size bound.
 * It scales the picture and hands the result back through the callback. The test source records
 * each request and answers at once with its stored result.
 */
#include "BildQuelle.h"

#include "Bildeinlesen.h"
#include "Bildformat.h"
#include "Fensterpassung.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QPointer>
#include <QStandardPaths>
#include <QtConcurrent>

using namespace Qt::Literals::StringLiterals;

namespace {
// A function-local static, so the holder exists whenever i() or setzeQuelle first runs.
std::unique_ptr<BildQuelle> &quelle()
{
    static std::unique_ptr<BildQuelle> q;
    return q;
}
} // namespace

BildQuelle &BildQuelle::i()
{
    if (!quelle())
        quelle() = std::make_unique<DesktopBildQuelle>();
    return *quelle();
}

// Passing null makes the next i() create a fresh desktop source.
void BildQuelle::setzeQuelle(std::unique_ptr<BildQuelle> neu) { quelle() = std::move(neu); }

QByteArray DesktopBildQuelle::_verkleinert(const QByteArray &bytes, int maxBreite, int qualitaet)
{
    const Bildeinlesen::Gelesen gelesen = Bildeinlesen::lies(bytes, maxBreite);
    if (!gelesen.gewandelt)
        return bytes;
    // A logo keeps its transparency.
    const bool durchsichtig = gelesen.bild.hasAlphaChannel();
    QByteArray aus;
    QBuffer ziel(&aus);
    ziel.open(QIODevice::WriteOnly);
    // Quality -1 leaves PNG at its default; a failed encode falls back to the original bytes.
    if (!gelesen.bild.save(&ziel, durchsichtig ? "PNG" : "JPEG", durchsichtig ? -1 : qualitaet))
        return bytes;
    return aus;
}

BildQuelle::Ergebnis DesktopBildQuelle::_lies(const QString &pfad, const Wunsch &wunsch)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return {std::nullopt, u"Fehler: Die Datei konnte nicht gelesen werden."_s};
    const auto zuGross = [](qint64 groesse) {
        return Ergebnis{std::nullopt, u"Die Datei ist "_s + Bildformat::groesse(groesse)
                                          + u" groß. Das Programm liest Bilder bis "_s
                                          + QString::number(maxBytes / (1024 * 1024)) + u" MB."_s};
    };
    if (datei.size() > maxBytes)
        return zuGross(datei.size());
    // A file can grow while it is read, and a device tells no size: never more than the bound plus one.
    const QByteArray bytes = datei.read(maxBytes + 1);
    // Reading maxBytes + 1 lets a file of exactly the bound pass while any larger one is caught;
    // the size reported is the larger of the two figures.
    if (bytes.size() > maxBytes)
        return zuGross(qMax<qint64>(datei.size(), bytes.size()));
    // An empty read counts as an error only if the device reports one; an empty file passes on as
    // zero bytes.
    if (bytes.isEmpty() && datei.error() != QFileDevice::NoError)
        return {std::nullopt, u"Fehler: Die Datei konnte nicht gelesen werden."_s};
    return {_verkleinert(bytes, wunsch.maxBreite, wunsch.qualitaet), {}};
}

void DesktopBildQuelle::hole(QWidget *kontext, Herkunft herkunft, const Wunsch &wunsch, Antwort antwort)
{
    if (herkunft == Herkunft::Kamera) {
        antwort({std::nullopt, u"Keine Kamera gefunden."_s});
        return;
    }
    // A folder that does not exist would be taken for a file name and prefilled.
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!QFileInfo(ordner).isDir())
        ordner = QDir::homePath();
    QWidget *fenster = kontext ? kontext->window() : nullptr;
    auto *dialog = new QFileDialog(fenster, u"Bild wählen"_s, ordner, Bildformat::dateiFilter());
    dialog->setFileMode(QFileDialog::ExistingFile);
    if (fenster)
        passeInFenster(dialog, fenster);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The lambda copies wunsch and antwort because hole returns before the dialog finishes.
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, wunsch, antwort](int ergebnis) {
        const QStringList dateien = dialog->selectedFiles();
        // Cancelling answers with an empty Ergebnis, no bytes and no message.
        if (ergebnis != QDialog::Accepted || dateien.isEmpty()) {
            antwort({});
            return;
        }
        const QString pfad = dateien.first();
        // Reading and scaling a photo can take a while: in a worker, the answer back on this thread.
        auto *beobachter = new QFutureWatcher<Ergebnis>;
        // finished is delivered on this thread, so antwort runs there; deleteLater defers deletion
        // until result() has been read.
        QObject::connect(beobachter, &QFutureWatcherBase::finished, beobachter, [beobachter, antwort] {
            beobachter->deleteLater();
            antwort(beobachter->result());
        });
        beobachter->setFuture(QtConcurrent::run([pfad, wunsch] { return _lies(pfad, wunsch); }));
    });
    dialog->open();
}

void TestBildQuelle::hole(QWidget *, Herkunft herkunft, const Wunsch &wunsch, Antwort a)
{
    ++anfragen;
    letzteHerkunft = herkunft;
    letzterWunsch = wunsch;
    // Answers synchronously, before hole returns, unlike the desktop source.
    a(antwort);
}
