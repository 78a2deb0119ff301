#pragma once

#include <QString>

class QLabel;

// The heading of a settings section: the title in capitals, primary colour, small, bold and spaced out.
QLabel *abschnittsTitel(const QString &titel);
