#include "SyncAnfrage.h"

#include "SyncProtokoll.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace SyncAnfrage {

QUrl url(const QString &adresse, const QString &pfad)
{
    QUrl u;
    u.setScheme(u"http"_s);
    u.setHost(adresse, QUrl::StrictMode);
    u.setPort(SyncProtokoll::netz().http);
    u.setPath(pfad);
    return u;
}

void sende(QNetworkAccessManager &nam, const QUrl &url, const QList<Kopf> &koepfe,
           const std::optional<QByteArray> &inhalt, QObject *ziel, std::function<void(const Ergebnis &)> fertig)
{
    QNetworkRequest anfrage(url);
    // A peer in the same network is never reached through a proxy, and a redirect never takes the data elsewhere.
    anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    anfrage.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    for (const Kopf &k : koepfe)
        anfrage.setRawHeader(k.name, k.wert);
    nam.setProxy(QNetworkProxy::NoProxy);
    QNetworkReply *antwort = inhalt ? nam.post(anfrage, *inhalt) : nam.get(anfrage);

    auto *verbinden = new QTimer(antwort);
    verbinden->setSingleShot(true);
    auto zuSpaet = std::make_shared<bool>(false);
    QObject::connect(verbinden, &QTimer::timeout, antwort, [antwort, zuSpaet] {
        *zuSpaet = true;
        antwort->abort();
    });
    const auto verbunden = [verbinden] { verbinden->stop(); };
    QObject::connect(antwort, &QNetworkReply::requestSent, verbinden, verbunden);
    QObject::connect(antwort, &QNetworkReply::metaDataChanged, verbinden, verbunden);
    QObject::connect(antwort, &QNetworkReply::uploadProgress, verbinden, [verbinden](qint64 gesendet, qint64) {
        if (gesendet > 0)
            verbinden->stop();
    });
    verbinden->start(SyncProtokoll::netz().verbindenMs);

    QPointer<QObject> empfaenger(ziel);
    QObject::connect(antwort, &QNetworkReply::finished, antwort, [antwort, zuSpaet, empfaenger, fertig] {
        antwort->deleteLater();
        Ergebnis e;
        const QVariant status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid()) {
            e.status = status.toInt();
            e.text = antwort->readAll();
        } else if (*zuSpaet) {
            e.fehler = u"Zeitüberschreitung beim Verbindungsaufbau"_s;
        } else {
            e.fehler = antwort->errorString();
        }
        if (empfaenger)
            fertig(e);
    });
}

} // namespace SyncAnfrage
