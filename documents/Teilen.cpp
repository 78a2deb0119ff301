#include "Teilen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {
std::unique_ptr<Teilen> &eingesetzt()
{
    static std::unique_ptr<Teilen> t;
    return t;
}
} // namespace

Teilen &Teilen::aktuell()
{
    static OrdnerTeilen ordner;
    return eingesetzt() ? *eingesetzt() : ordner;
}

void Teilen::setze(std::unique_ptr<Teilen> teilen) { eingesetzt() = std::move(teilen); }

void OrdnerTeilen::teile(const QStringList &dateien, const QString &)
{
    if (dateien.isEmpty())
        return;
    const QString ordner = QFileInfo(dateien.first()).absolutePath();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(ordner)))
        throw OrdnerNichtOffen(u"Der Ordner "_s + ordner + u" konnte nicht geöffnet werden."_s);
}
