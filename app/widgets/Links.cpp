/*
 * Keeps one replaceable link opener, made as the system opener whenever none is set, which hands
 * links to QDesktopServices.
 */
#include "Links.h"

#include <QDesktopServices>

namespace {
std::unique_ptr<Links> &oeffner()
{
    static std::unique_ptr<Links> o;
    return o;
}
} // namespace

Links &Links::i()
{
    if (!oeffner())
        oeffner() = std::make_unique<SystemLinks>();
    return *oeffner();
}

void Links::setzeOeffner(std::unique_ptr<Links> neu) { oeffner() = std::move(neu); }

void SystemLinks::oeffne(const QUrl &url) { QDesktopServices::openUrl(url); }
