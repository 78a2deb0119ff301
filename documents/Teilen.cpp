#include "Teilen.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <optional>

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

OrdnerTeilen::OrdnerTeilen(QStringList oeffner) : m_oeffner(std::move(oeffner)) {}

QStringList OrdnerTeilen::standardOeffner()
{
#ifdef Q_OS_WIN
    return {};  // the shell answers at once whether it opened the folder
#else
    // The desktop's service only starts the opener and takes that for success.
    return {u"xdg-open"_s};
#endif
}

void OrdnerTeilen::teile(const QStringList &dateien, const QString &)
{
    if (dateien.isEmpty())
        return;
    const QString ordner = QFileInfo(dateien.first()).absolutePath();
    const OrdnerNichtOffen nichtOffen(u"Der Ordner "_s + ordner + u" konnte nicht geöffnet werden."_s);
    if (m_oeffner.isEmpty()) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(ordner)))
            throw nichtOffen;
        return;
    }
    auto *oeffner = new QProcess;
    oeffner->setProgram(m_oeffner.first());
    oeffner->setArguments(m_oeffner.mid(1) << ordner);
    std::optional<bool> geoeffnet;
    QEventLoop warten;
    QObject::connect(oeffner, &QProcess::finished, &warten, [&](int code, QProcess::ExitStatus art) {
        geoeffnet = art == QProcess::NormalExit && code == 0;
        warten.quit();
    });
    QObject::connect(oeffner, &QProcess::errorOccurred, &warten, [&](QProcess::ProcessError fehler) {
        if (fehler != QProcess::FailedToStart)
            return;
        geoeffnet = false;
        warten.quit();
    });
    QTimer::singleShot(wartezeitMs, &warten, &QEventLoop::quit);
    oeffner->start();
    // Events go on meanwhile, but no click reaches a control that would share again.
    if (!geoeffnet)
        warten.exec(QEventLoop::ExcludeUserInputEvents);
    if (!geoeffnet) {
        // Still running: it has taken the folder over, and it is not ended with this call.
        QObject::connect(oeffner, &QProcess::finished, oeffner, &QObject::deleteLater);
        return;
    }
    oeffner->deleteLater();
    if (!*geoeffnet)
        throw nichtOffen;
}
