#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QObject;

// One HTTP request of the sender, on a thread of its own. It fails when connecting takes too long, and when
// no byte moves either way for too long (netz()).
namespace SyncAnfrage {

struct Ergebnis
{
    // None when no answer came: then `fehler` says why.
    std::optional<int> status;
    QByteArray text;
    QString fehler;
};

struct Kopf
{
    QByteArray name;
    QByteArray wert;
};

// A POST of the file `datei` as "application/octet-stream" when it is given, else a GET, to the protocol's port
// at `adresse`. `fertig` runs once on the user-interface thread, and only while `ziel` exists.
void sende(const QString &adresse, const QString &pfad, const QList<Kopf> &koepfe,
           const std::optional<QString> &datei, QObject *ziel, std::function<void(const Ergebnis &)> fertig);

} // namespace SyncAnfrage
