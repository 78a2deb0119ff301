#pragma once

#include <QString>

class QFileDevice;
class QIODevice;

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

// Why the file failed, for the user: the system's text, behind a German sentence for the common causes.
QString fehlerText(const QIODevice &datei);

} // namespace Datei
