#pragma once

#include <functional>

// Who hears how far a backup archive being written has got (the share done, 0 to 1), while one is set:
// the start shows it while the automatic backup runs. Set and cleared on the one event loop.
namespace BackupFortschritt {

void setzeHoerer(std::function<void(double anteil)> hoerer);
const std::function<void(double anteil)> &hoerer();

} // namespace BackupFortschritt
