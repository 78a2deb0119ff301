#pragma once

#include <QtGlobal>

// No photo is larger: the picker refuses a bigger file before reading it, and a document leaves out a
// stored image beyond it (a restored archive can carry a file of any size).
namespace Fotogrenze {

constexpr qint64 bytes = 64 * 1024 * 1024;

} // namespace Fotogrenze
