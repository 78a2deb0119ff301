#pragma once

#include <QString>

class QFileDevice;

// The common causes of a failed file or database operation that a user can do something about.
enum class Ursache { Unbekannt, Voll, Schreibgeschuetzt, Gesperrt, Beschaedigt, Datentraeger };

namespace Fehlerursache {

// From an SQLite result code (primary or extended).
Ursache ausMotor(int code);
// From an error number of the C library (errno, on Windows too).
Ursache ausSystem(int code);
#ifdef _WIN32
// From an error number of Windows itself (GetLastError).
Ursache ausWindows(unsigned long code);
#endif
// From the error a Qt file reported; Qt words it as the system does, so the text tells the number.
Ursache ausDatei(const QFileDevice &datei);

// The engine's or the system's own text behind a German sentence for a known cause, as in
// "Der Speicherplatz ist voll (database or disk is full)."; the text alone for any other.
QString text(Ursache ursache, const QString &roh);

// The same for an error of the database engine, which also puts a German sentence before its texts for data
// the database refuses and for tables that are not as the program expects, as in "Der Eintrag verweist auf
// einen Datensatz, den es nicht gibt (FOREIGN KEY constraint failed)."
QString motorText(Ursache ursache, const QString &roh);

// Why a file failed, German first and the system's words after them: the known causes as text() words
// them, a missing or misplaced folder and the like by their own sentence, anything else as the system's
// report ("Das System meldet: …"), so that no English text stands alone before the user.
QString dateiText(const QFileDevice &datei);
// The same for the system's words alone, where no file reports them (a temporary folder, a library).
QString systemText(const QString &roh);

} // namespace Fehlerursache
