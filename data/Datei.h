#pragma once

#include <QString>

class QFileDevice;
class QIODevice;
class QSaveFile;

namespace Datei {

// Writes Qt's buffer and then the system's cache of the open file to the disk; false when either fails.
bool aufPlatte(QFileDevice &datei);

// Starts writing the file's cached bytes to the disk without waiting for it, so that a later
// inhaltAufPlatte() of its folder finds less left to do; where the system has no such call, nothing.
void schreibeBald(QFileDevice &datei);

// The names in a folder (files made, renamed or removed there) on the disk; where the system keeps no such
// order of its own to flush (Windows), true at once.
bool eintraegeAufPlatte(const QString &ordner);

// Every file directly in the folder on the disk, with the folder's names.
bool inhaltAufPlatte(const QString &ordner);

// Writes all the bytes, the rest again after a write that the system cut short: only the next write names why
// (a disk that filled up amid the file), where Qt words the short one as no error. False when a write failed.
bool schreibeGanz(QIODevice &datei, const QByteArray &bytes);

// Puts a QSaveFile in place once what Qt still holds of it is written: Qt's own commit does not look whether
// that last write failed (a full disk) and would put an empty or cut file in place. False, with the file's
// error, when a write or the commit failed; nothing is left under the name then.
bool fertig(QSaveFile &datei);

// Why the file failed, for the user: the system's text, behind a German sentence for the common causes.
QString fehlerText(const QIODevice &datei);

} // namespace Datei
