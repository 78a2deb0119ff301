#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

class QObject;

namespace Update {

inline constexpr int manifestVerbindenMs = 8000;

// Fetches the manifest /version.json of the provider's server. Exactly one of the two is called, never
// before this returns; `fehler` gets the text of what went wrong.
void _holeVersionsInfo(QObject *eltern, std::function<void(const QJsonObject &)> ok,
                       std::function<void(const QString &)> fehler);

// A text member of the manifest: "" when missing or null, nothing when it holds another type.
std::optional<QString> textFeld(const QJsonObject &info, const QString &schluessel);

// How an error this program raised itself reads in the messages of the update.
QString ausnahme(const QString &text);

} // namespace Update
