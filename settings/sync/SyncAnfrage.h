#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QObject;

// One HTTP request of the sender. Only the connection has a time-out: once connected, the request waits as
// long as the receiver needs, for the restore of a large archive too.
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

// A POST when `inhalt` is given, else a GET. `fertig` runs once, while `ziel` exists.
void sende(QNetworkAccessManager &nam, const QUrl &url, const QList<Kopf> &koepfe,
           const std::optional<QByteArray> &inhalt, QObject *ziel, std::function<void(const Ergebnis &)> fertig);

// An address typed or found, with the protocol's port and the path; no host when the address is none.
QUrl url(const QString &adresse, const QString &pfad);

} // namespace SyncAnfrage
