#pragma once

#include <QString>

// "Skizze_<name>.png": blanks and everything a file name cannot hold (path separators included)
// become "_", so the file always lies directly in the folder it is written to; an unnamed sketch
// is "Skizze_Baustelle.png".
QString skizzenExportName(const QString &name);
