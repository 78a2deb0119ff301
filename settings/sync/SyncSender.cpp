/*
 * Runs one transfer as a chain of asynchronous steps: starte checks the address, _pruefeVersion
 * asks /info, and _lade writes the backup archive and uploads it to /sync with the PIN, the host
 * name and the schema version as headers. Every path ends in _ende, which removes the archive,
 * emits fertig with the message to show and schedules the object's deletion. m_archiv holds the
 * archive's path and is cleared once removed, so the destructor, which removes it again, does no
 * harm after _ende and still removes it when the program quits mid-transfer.
 */
#include "SyncSender.h"

#include "Fehler.h"
#include "Repo.h"
#include "SyncAnfrage.h"
#include "SyncProtokoll.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;
using namespace SyncProtokoll;

SyncSender::SyncSender(const QString &adresse, const QString &name, const QString &pin)
    : m_adresse(adresse), m_name(name), m_pin(pin)
{
    // A transfer still running when the program ends would leave a whole backup in the temporary folder.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { delete this; });
}

SyncSender::~SyncSender()
{
    // The request still reading the archive closes it first: an open file cannot be removed everywhere.
    qDeleteAll(findChildren<QObject *>(Qt::FindDirectChildrenOnly));
    // After _ende this finds an empty path and removes nothing.
    _entferneArchiv();
}

void SyncSender::_entferneArchiv()
{
    if (!m_archiv.isEmpty())
        QFile::remove(m_archiv);
    m_archiv.clear();
}

void SyncSender::starte()
{
    // The address is the host part of the request: a name the network resolves serves as well as an IP.
    QUrl url;
    url.setHost(m_adresse, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        _ende(_verbindungFehlgeschlagen(u"„%1“ ist keine gültige Adresse."_s.arg(m_adresse)));
        return;
    }
    _pruefeVersion();
}

void SyncSender::_pruefeVersion()
{
    // No extra headers and no body: /info only asks for the receiver's description.
    SyncAnfrage::sende(m_adresse, u"/info"_s, {}, std::nullopt, this,
                       [this](const SyncAnfrage::Ergebnis &e) {
                           // Without an answer, or with one that is no text, the receiver's own test decides.
                           if (!e.status) {
                               _lade();
                               return;
                           }
                           QStringDecoder utf8(QStringDecoder::Utf8);
                           const QString info = utf8.decode(e.text);
                           if (utf8.hasError()) {
                               _lade();
                               return;
                           }
                           const std::optional<qint64> version = leseDatenVersion(info);
                           // A missing version counts as different too: a peer reporting 11 gives
                           // "(v11, hier v12)", one reporting none gives "(v<2.22, hier v12)".
                           if (version != datenVersion) {
                               _ende(u"Nicht übertragen: „%1“ hat einen anderen Datenstand (v%2, hier v%3). Bitte "
                                     u"zuerst beide Geräte auf die neueste App-Version aktualisieren."_s
                                         .arg(m_name, versionText(version), QString::number(datenVersion)));
                               return;
                           }
                           _lade();
                       });
}

void SyncSender::_lade()
{
    try {
        // Nothing is uploaded when the backup cannot be built; the exception's text becomes part
        // of the connection message.
        m_archiv = Repo::i().erstelleBackup();
    } catch (const Fehler &f) {
        _ende(_verbindungFehlgeschlagen(u"Exception: "_s + f.text()));
        return;
    } catch (const std::exception &e) {
        _ende(_verbindungFehlgeschlagen(QString::fromUtf8(e.what())));
        return;
    }

    const QList<SyncAnfrage::Kopf> koepfe{
        {"x-sync-pin", m_pin.toUtf8()},
        {"x-sync-name", hostName().toUtf8()},
        {"x-sync-schema", QByteArray::number(datenVersion)},
    };
    SyncAnfrage::sende(m_adresse, u"/sync"_s, koepfe, m_archiv, this, [this](const SyncAnfrage::Ergebnis &e) {
        // A refused connection with no HTTP status means no receiver is listening on the port,
        // hence the hint to switch receiving on.
        if (!e.status && e.abgewiesen)
            _ende(u"Nicht übertragen: „%1“ nimmt keine Übertragung an. Ist dort „Empfang aktiv“ eingeschaltet?"_s
                      .arg(m_name));
        else if (!e.status)
            _ende(_verbindungFehlgeschlagen(e.fehler));
        else if (*e.status == 200)
            _ende(u"Übertragen — „%1“ hat jetzt deinen Datenbestand."_s.arg(m_name));
        else if (*e.status == 403)
            _ende(u"PIN falsch — Übertragung abgelehnt."_s);
        else
            _ende(u"Empfänger meldet Fehler: "_s + lesbar(QString::fromUtf8(e.text)));
    });
}

QString SyncSender::_verbindungFehlgeschlagen(const QString &grund) const
{
    return u"Verbindung fehlgeschlagen — sind beide Geräte im selben WLAN? (%1)"_s.arg(grund);
}

void SyncSender::_ende(const QString &meldung)
{
    _entferneArchiv();
    emit fertig(meldung);
    // Deleted later rather than now, since _ende is called from inside the callbacks of requests
    // that this object owns.
    deleteLater();
}
