#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QObject;

// One HTTP request of the sender, on the event loop. It fails when connecting takes too long, when the upload
// stalls or crawls, when the final answer does not come in time (for an upload: in a time that grows with its
// size, as a receiver restores at the speed of its disk), and when the answer outgrows a few KiB (the figures
// of netz()).
namespace SyncAnfrage {

struct Ergebnis
{
    // None when no answer came: then `fehler` says why.
    std::optional<int> status;
    QByteArray text;
    QString fehler;
    // No answer because the peer turned the connection away: it is reachable, but nothing listens there.
    bool abgewiesen = false;
};

struct Kopf
{
    QByteArray name;
    QByteArray wert;
};

// A POST of the file `datei` as "application/octet-stream" when it is given, else a GET, to the protocol's port
// at `adresse`. `fertig` runs once, later, on the thread of `ziel`, and only while `ziel` exists; the request
// ends with `ziel`.
void sende(const QString &adresse, const QString &pfad, const QList<Kopf> &koepfe,
           const std::optional<QString> &datei, QObject *ziel, std::function<void(const Ergebnis &)> fertig);

} // namespace SyncAnfrage
