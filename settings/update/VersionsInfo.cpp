/*
 * Fetches version.json from the provider server and hands either its parsed object or an error
 * text to the callbacks; textFeld and ausnahme shape the fields and messages for the callers.
 */
#include "VersionsInfo.h"

#include "AnbieterServer.h"
#include "Fehler.h"
#include "HttpAbruf.h"

#include <QJsonDocument>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace Update {

ManifestGrenzen &manifestGrenzen()
{
    // One static set of limits, which tests may change.
    static ManifestGrenzen g;
    return g;
}

void _holeVersionsInfo(QObject *eltern, std::function<void(const QJsonObject &)> ok,
                       std::function<void(const QString &)> fehler)
{
    QUrl url;
    try {
        url = AnbieterServer::adresse(u"/version.json"_s);
    } catch (const Fehler &f) {
        // The error is delivered on the next loop turn, like a network failure, so fehler never
        // runs before this function returns, and only while eltern lives.
        QTimer::singleShot(0, eltern, [fehler, text = f.text()] { fehler(text); });
        return;
    }
    holeGanz(url, manifestVerbindenMs, {manifestGrenzen().maxBytes, manifestGrenzen().fristMs}, eltern,
             [ok, fehler](int status, const QByteArray &koerper, const QString &text) {
                 // A non-empty text is a transport failure and wins over any status.
                 if (!text.isEmpty())
                     return fehler(text);
                 if (status != 200)
                     return fehler(u"Server meldet HTTP %1"_s.arg(status));
                 QJsonParseError lesefehler;
                 const QJsonDocument doc = QJsonDocument::fromJson(koerper, &lesefehler);
                 // Invalid JSON and an array get the same message; the parse error is not shown.
                 if (!doc.isObject())
                     return fehler(u"Die version.json des Servers ist kein JSON-Objekt."_s);
                 ok(doc.object());
             });
}

std::optional<QString> textFeld(const QJsonObject &info, const QString &schluessel)
{
    const QJsonValue wert = info.value(schluessel);
    // {"notizen": null} and a missing key both give an empty text.
    if (wert.isUndefined() || wert.isNull())
        return QString();
    // A number or object gives nothing, which callers treat as unusable.
    if (!wert.isString())
        return std::nullopt;
    return wert.toString();
}

QString ausnahme(const QString &text) { return u"Exception: "_s + text; }

} // namespace Update
