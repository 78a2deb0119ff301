#pragma once

#include <QString>

class QFile;

// What an installation does with the downloaded archive, without a screen.
namespace Update {

// Writes every entry of the archive below `ziel` (created first). An absolute path, a path that leads
// out of `ziel` (with "/" or "\" as separator) or a link is not written and throws Fehler; what came
// before it stays.
void entpacke(const QString &archiv, const QString &ziel);

// The folder that holds the program `exe`: `neu` itself, else its first sub-folder holding it, in the
// order the file system lists them. Throws Fehler when neither does.
QString findeQuelle(const QString &neu, const QString &exe);

// The batch file that copies `quelle` over `programm` and starts `exe` there again, then removes `arbeit`
// and itself, lines joined by CR LF, without byte-order mark: on Windows in the OEM code page that cmd.exe
// reads it in (paths it lacks as their 8.3 names; else UTF-8 after "chcp 65001"), elsewhere UTF-8.
QByteArray stapeldatei(const QString &quelle, const QString &programm, const QString &exe, const QString &arbeit);

// Whether `signatur` is the Ed25519 signature of `daten` by the provider's key.
bool signaturGueltig(const QByteArray &daten, const QByteArray &signatur);
// The same for the whole of an open file, which is never read into memory; false when it cannot be mapped.
bool signaturGueltig(QFile &datei, const QByteArray &signatur);
// Replaces the provider's public key (tests; 32 raw bytes); empty returns to the built-in one.
void setzeSchluessel(const QByteArray &oeffentlich);

} // namespace Update
