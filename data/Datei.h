#pragma once

class QFileDevice;

namespace Datei {

// Writes Qt's buffer and then the system's cache of the open file to the disk; false when either fails.
bool aufPlatte(QFileDevice &datei);

} // namespace Datei
