/*
 * Runs one self-installation as a chain of steps on the event loop: starte prepares an empty work
 * folder and the archive file, _laden streams the archive into it, _signaturLaden fetches the
 * detached signature, and _anwenden verifies, unpacks, writes and starts the batch file and ends
 * the program. Each step starts only from the fertig signal of the step before, so the signature
 * is never fetched before the archive is complete on disk. The steps share the work folder path,
 * the open archive file and the byte count. Every failure goes through _fehlschlag, which removes
 * the work folder and closes the progress dialog.
 */
#include "SelbstUpdate.h"

#include "Dialoge.h"
#include "Fehler.h"
#include "HttpAbruf.h"
#include "Plattform.h"
#include "ProzessSchicht.h"
#include "UpdateFortschritt.h"
#include "UpdatePaket.h"
#include "VersionsInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace Update {

namespace {
// The same message stands for a missing, oversized or failing signature.
const QString ungueltig = u"Die Signatur des Updates ist ungültig."_s;
QString zuGross()
{
    // The limit in whole megabytes: 512 * 1024 * 1024 bytes becomes 512 / 1 = "512".
    return u"Das Update ist größer als %1 MB; so groß ist kein Paket dieses Programms."_s.arg(
        QLocale(QLocale::German).toString(double(downloadGrenze()) / (1024 * 1024), 'f', 0));
}
} // namespace

qint64 &downloadGrenze()
{
    // A static behind a reference, so every installation reads the one value that tests may
    // assign.
    static qint64 grenze = 512LL * 1024 * 1024;
    return grenze;
}

void _windowsSelbstUpdate(QWidget *kontext, const QString &adresse)
{
    // Without a widget there is no parent for the dialog; nothing starts.
    if (!kontext)
        return;
    (new SelbstUpdate(kontext, adresse))->starte();
}

SelbstUpdate::SelbstUpdate(QWidget *kontext, const QString &adresse)
    : m_kontext(kontext), m_adresse(adresse), m_dialog(new UpdateFortschritt(kontext))
{
    // The installation becomes a child of its dialog and has no other owner, so it is destroyed
    // with the dialog.
    setParent(m_dialog);
}

void SelbstUpdate::starte()
{
    m_dialog->setzeText(u"Update wird heruntergeladen …"_s);
    // open returns at once; the steps below run while the dialog shows.
    m_dialog->open();
    try {
        m_arbeit = Plattform::pfad(Plattform::tempPfad(), u"korvi_update"_s);
        QDir arbeit(m_arbeit);
        // Leftovers of an earlier run are removed so they cannot mix with this archive or its
        // unpacked files.
        if (arbeit.exists() && !arbeit.removeRecursively())
            throw Fehler(u"Der Ordner „%1“ konnte nicht geleert werden."_s.arg(m_arbeit));
        if (!QDir().mkpath(m_arbeit))
            throw Fehler(u"Der Ordner „%1“ konnte nicht angelegt werden."_s.arg(m_arbeit));
        m_zip = new QFile(Plattform::pfad(m_arbeit, u"update.zip"_s), this);
        if (!m_zip->open(QIODevice::WriteOnly))
            throw Fehler(u"„%1“ konnte nicht angelegt werden: %2"_s.arg(m_zip->fileName(), m_zip->errorString()));
    } catch (const Fehler &f) {
        // Preparation failed, so no download is started.
        return _fehlschlag(f.text());
    }
    _laden();
}

void SelbstUpdate::_laden()
{
    // The progress dialog cannot be closed, so both the connect timeout and the stall timeout
    // bound how long it stays.
    auto *abruf = HttpAbruf::get(QUrl(m_adresse), downloadVerbindenMs, this);
    abruf->setzeStillstand(downloadStillstandMs);
    connect(abruf, &HttpAbruf::kopf, this, [this, abruf] {
        // An announced length above the limit aborts before any byte is written.
        if (abruf->status() != 200)
            abruf->abbrechen(u"Download fehlgeschlagen (HTTP %1)"_s.arg(abruf->status()));
        else if (abruf->laenge() > downloadGrenze())
            abruf->abbrechen(zuGross());
    });
    connect(abruf, &HttpAbruf::daten, this, [this, abruf](const QByteArray &stueck) {
        // The received total is counted because a server may send more than it announced or
        // announce nothing. With a 512 MB limit, 511 MB received and a 2 MB piece, 513 > 512
        // aborts and the piece is not written.
        if (m_empfangen + stueck.size() > downloadGrenze())
            return abruf->abbrechen(zuGross());
        if (m_zip->write(stueck) != stueck.size())
            return abruf->abbrechen(u"„%1“ konnte nicht geschrieben werden: %2"_s.arg(m_zip->fileName(),
                                                                                     m_zip->errorString()));
        m_empfangen += stueck.size();
        m_dialog->setzeText(fortschrittsText(m_empfangen, abruf->laenge()));
    });
    connect(abruf, &HttpAbruf::fehlgeschlagen, this, &SelbstUpdate::_fehlschlag);
    connect(abruf, &HttpAbruf::fertig, this, [this] {
        // flush is checked before close so a buffered write error is still seen.
        const bool geschrieben = m_zip->flush();
        m_zip->close();
        if (!geschrieben)
            return _fehlschlag(u"„%1“ konnte nicht geschrieben werden."_s.arg(m_zip->fileName()));
        _signaturLaden();
    });
}

void SelbstUpdate::_signaturLaden()
{
    // The signature lies beside the archive; without a good one nothing is unpacked.
    auto *abruf = HttpAbruf::get(QUrl(m_adresse + u".sig"_s), downloadVerbindenMs, this);
    abruf->setzeStillstand(downloadStillstandMs);
    // Shared because the daten and fertig lambdas both use it after this function has returned.
    auto signatur = std::make_shared<QByteArray>();
    connect(abruf, &HttpAbruf::kopf, this, [abruf] {
        // A missing signature counts as an invalid one.
        if (abruf->status() != 200)
            abruf->abbrechen(ungueltig);
    });
    connect(abruf, &HttpAbruf::daten, this, [abruf, signatur](const QByteArray &stueck) {
        signatur->append(stueck);
        // Caps memory against a server that keeps sending; the exact size of 64 bytes is checked
        // in signaturGueltig.
        if (signatur->size() > signaturHoechstens)
            abruf->abbrechen(ungueltig);
    });
    connect(abruf, &HttpAbruf::fehlgeschlagen, this, &SelbstUpdate::_fehlschlag);
    connect(abruf, &HttpAbruf::fertig, this, [this, signatur] {
        m_dialog->setzeText(u"Entpacken …"_s);
        // One turn of the event loop, so the dialog shows the step before unpacking holds the screen.
        QTimer::singleShot(0, this, [this, signatur] { _anwenden(*signatur); });
    });
}

void SelbstUpdate::_anwenden(const QByteArray &signatur)
{
    try {
        // A fresh read-only handle on the same path, since m_zip was closed after writing.
        QFile zip(m_zip->fileName());
        if (!zip.open(QIODevice::ReadOnly))
            throw Fehler(u"„%1“ ist nicht lesbar: %2"_s.arg(zip.fileName(), zip.errorString()));
        // Checked on the file itself: the archive is never read into memory whole.
        if (!signaturGueltig(zip, signatur))
            throw Fehler(ungueltig);
        zip.close();

        const QString neu = Plattform::pfad(m_arbeit, u"neu"_s);
        entpacke(zip.fileName(), neu);
        // The program's own file name is what findeQuelle looks for in the unpacked folder.
        const QFileInfo programm(ProzessSchicht::i().programmDatei());
        const QString quelle = findeQuelle(neu, programm.fileName());
        m_dialog->setzeText(u"Update wird angewendet — die App startet gleich neu …"_s);

        // The batch file lies outside the work folder, because it removes that folder and then
        // itself.
        const QString stapel = Plattform::pfad(Plattform::tempPfad(), u"korvi_update.bat"_s);
        // QSaveFile writes to a temporary file and renames it on commit, so no half-written batch
        // exists under this name.
        QSaveFile datei(stapel);
        if (!datei.open(QIODevice::WriteOnly))
            throw Fehler(u"„%1“ konnte nicht geschrieben werden: %2"_s.arg(stapel, datei.errorString()));
        datei.write(stapeldatei(QDir::toNativeSeparators(quelle), QDir::toNativeSeparators(programm.path()),
                                programm.fileName(), QDir::toNativeSeparators(m_arbeit)));
        if (!datei.commit())
            throw Fehler(u"„%1“ konnte nicht geschrieben werden: %2"_s.arg(stapel, datei.errorString()));

        // Detached, so cmd.exe outlives this process; the batch pings for a short wait before
        // copying over the program folder.
        if (!ProzessSchicht::i().starteLosgeloest(u"cmd.exe"_s, {u"/c"_s, QDir::toNativeSeparators(stapel)}))
            throw Fehler(u"Der Befehlsinterpreter cmd.exe konnte nicht gestartet werden."_s);
        // Starting the batch is the last step that can fail; from here the program only ends.
        ProzessSchicht::i().beende(0);
    } catch (const Fehler &f) {
        _fehlschlag(f.text());
    }
}

void SelbstUpdate::_raeumeWeg()
{
    // The file is closed first; Windows does not delete a file that is still open.
    if (m_zip)
        m_zip->close();
    // An empty path would make QDir the current directory, which must not be removed.
    if (!m_arbeit.isEmpty())
        QDir(m_arbeit).removeRecursively();
}

void SelbstUpdate::_fehlschlag(const QString &text)
{
    // A failed installation leaves nothing of what it downloaded or unpacked.
    _raeumeWeg();
    // Copied first because closing the dialog leads to this object's destruction.
    const QPointer<QWidget> kontext = m_kontext;
    // The dialog takes this installation with it, later; the message must not lie under it.
    m_dialog->schliessen();
    // The widget may be gone by now; then no message is shown.
    if (kontext)
        zeigeSnack(kontext, u"Update fehlgeschlagen: "_s + ausnahme(text));
}

} // namespace Update
