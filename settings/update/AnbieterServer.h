#pragma once

#include <QString>
#include <QUrl>

// The provider's server: it serves the update manifest and the update archive and receives feedback.
// Its base address is the text of the file "korvi_server" in the documents folder, else the one the
// build names. The file lies outside the database, so neither a backup nor a transfer carries it.
namespace AnbieterServer {

inline const QString dateiName = QStringLiteral("korvi_server");

// The base address in force; throws Fehler when it is not an https address or the file is unreadable.
QUrl basis();
// A path on the server, such as "/version.json".
QUrl adresse(const QString &pfad);

} // namespace AnbieterServer
