// The sender's requests go through cpp-httplib's client on a thread of their own, which hands the archive from
// its file to the socket in large writes: no copy of it is held in memory.

#include "SyncAnfrage.h"

#include "SyncProtokoll.h"
#include "UiBote.h"

#include <QFile>
#include <QObject>
#include <QPointer>

#include <httplib.h>

#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace SyncAnfrage {

namespace {

QString grund(httplib::Error fehler)
{
    switch (fehler) {
    case httplib::Error::Connection:
        return u"Der Empfänger ist nicht erreichbar."_s;
    case httplib::Error::ConnectionTimeout:
        return u"Zeitüberschreitung beim Verbindungsaufbau"_s;
    case httplib::Error::Read:
        return u"Die Antwort des Empfängers brach ab."_s;
    case httplib::Error::Write:
        return u"Die Verbindung brach beim Senden ab."_s;
    default:
        return QString::fromStdString(httplib::to_string(fehler));
    }
}

constexpr qint64 block = 1024 * 1024;

Ergebnis frage(const std::string &host, int port, int verbindenMs, int stillstandMs, const std::string &pfad,
               const httplib::Headers &koepfe, const std::optional<QString> &datei)
{
    httplib::ClientImpl client(host, port);
    client.set_connection_timeout(verbindenMs / 1000, (verbindenMs % 1000) * 1000);
    // A receiver that takes no byte and sends none for this long is gone; one that restores a large
    // archive keeps the connection alive meanwhile.
    client.set_read_timeout(stillstandMs / 1000, (stillstandMs % 1000) * 1000);
    client.set_write_timeout(stillstandMs / 1000, (stillstandMs % 1000) * 1000);
    Ergebnis e;
    httplib::Result r(nullptr, httplib::Error::Unknown);
    if (datei) {
        QFile archiv(*datei);
        if (!archiv.open(QIODevice::ReadOnly)) {
            e.fehler = u"Das Backup konnte nicht gelesen werden: "_s + archiv.errorString();
            return e;
        }
        QByteArray puffer(block, Qt::Uninitialized);
        bool gelesen = true;
        r = client.Post(pfad, koepfe, size_t(archiv.size()),
                        [&](size_t, size_t laenge, httplib::DataSink &ziel) {
                            const qint64 n = archiv.read(puffer.data(), qMin(block, qint64(laenge)));
                            if (n <= 0)
                                return gelesen = false;
                            return ziel.write(puffer.constData(), size_t(n));
                        },
                        "application/octet-stream");
        if (!gelesen) {
            e.fehler = u"Das Backup konnte nicht gelesen werden: "_s + archiv.errorString();
            return e;
        }
    } else {
        r = client.Get(pfad, koepfe);
    }
    if (r) {
        e.status = r->status;
        e.text = QByteArray::fromStdString(r->body);
    } else {
        e.fehler = grund(r.error());
    }
    return e;
}

} // namespace

void sende(const QString &adresse, const QString &pfad, const QList<Kopf> &koepfe,
           const std::optional<QString> &datei, QObject *ziel, std::function<void(const Ergebnis &)> fertig)
{
    UiBote::richteEin();
    httplib::Headers k;
    for (const Kopf &kopf : koepfe)
        k.emplace(kopf.name.toStdString(), kopf.wert.toStdString());
    std::thread([host = adresse.toStdString(), port = int(SyncProtokoll::netz().http),
                 verbindenMs = SyncProtokoll::netz().verbindenMs, stillstandMs = SyncProtokoll::netz().stillstandMs, pfad = pfad.toStdString(), k = std::move(k),
                 datei, empfaenger = QPointer<QObject>(ziel), fertig = std::move(fertig)] {
        const Ergebnis e = frage(host, port, verbindenMs, stillstandMs, pfad, k, datei);
        UiBote::schicke([empfaenger, fertig, e] {
            if (empfaenger)
                fertig(e);
        });
    }).detach();
}

} // namespace SyncAnfrage
