/*
 * Holds the single progress listener in a function-local static; setzeHoerer replaces it, and
 * hoerer hands it out, empty until set.
 */
#include "BackupFortschritt.h"

namespace BackupFortschritt {

namespace {

std::function<void(double)> &gesetzt()
{
    static std::function<void(double)> h;
    return h;
}

} // namespace

void setzeHoerer(std::function<void(double)> hoerer)
{
    gesetzt() = std::move(hoerer);
}

const std::function<void(double)> &hoerer()
{
    return gesetzt();
}

} // namespace BackupFortschritt
