#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

class QObject;

namespace Update {

inline constexpr int manifestVerbindenMs = 8000;

// A manifest is a few hundred bytes: more than this, or longer than this in coming, is no manifest.
struct ManifestGrenzen
{
    qint64 maxBytes = 1024 * 1024;
    int fristMs = 30000;
};
// The limits in force; tests shorten them.
ManifestGrenzen &manifestGrenzen();

// Fetches the manifest /version.json of the provider's server. Exactly one of the two is called, never
// before this returns; `fehler` gets the text of what went wrong.
void _holeVersionsInfo(QObject *eltern, std::function<void(const QJsonObject &)> ok,
                       std::function<void(const QString &)> fehler);

// A text member of the manifest: "" when missing or null, nothing when it holds another type.
std::optional<QString> textFeld(const QJsonObject &info, const QString &schluessel);

// How an error this program raised itself reads in the messages of the update.
QString ausnahme(const QString &text);

} // namespace Update
