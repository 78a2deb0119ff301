#include "SystemHelligkeit.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSettings>

using namespace Qt::Literals::StringLiterals;

bool systemIstDunkel()
{
#ifdef Q_OS_WIN
    const QSettings personalisierung(
        u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"_s,
        QSettings::NativeFormat);
    return personalisierung.value(u"AppsUseLightTheme"_s, 1).toInt() == 0;
#else
    // Elsewhere the platform theme's palette says it, as long as the application has not set its own.
    static const bool dunkel = [] {
        if (!qGuiApp)
            return false;
        const QPalette p = QGuiApplication::palette();
        return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
    }();
    return dunkel;
#endif
}
