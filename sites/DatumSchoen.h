#pragma once

#include <QString>

// An ISO date or date-time as 05.03.2025; any text that does not read as one comes back unchanged.
QString datumSchoen(const QString &text);
