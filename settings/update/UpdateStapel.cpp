#include "UpdatePaket.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace Update {

namespace {

// cmd reads "%" as the start of a variable even inside quotes, and wants backslashes.
QString fuerCmd(QString pfad)
{
    pfad.replace(u'/', u'\\');
    pfad.replace(u"%"_s, u"%%"_s);
    return pfad;
}

} // namespace

QByteArray stapeldatei(const QString &quelle, const QString &programm, const QString &exe, const QString &arbeit)
{
    const QString q = fuerCmd(quelle), p = fuerCmd(programm), e = fuerCmd(exe), a = fuerCmd(arbeit);
    const QStringList zeilen{
        u"@echo off"_s,
        // cmd reads a batch file in the OEM code page; the paths are UTF-8 (C:\Users\Jürgen\…).
        u"chcp 65001 >nul"_s,
        u"title Varlonde — Update"_s,
        u"echo Update wird angewendet, bitte kurz warten ..."_s,
        u"ping -n 3 127.0.0.1 >nul"_s,
        u"robocopy \"%1\" \"%2\" /e /is /it /r:60 /w:1 >nul"_s.arg(q, p),
        u"if errorlevel 8 ("_s,
        u"  echo."_s,
        u"  echo FEHLER: Kopieren fehlgeschlagen. App schliessen und Update erneut starten."_s,
        u"  pause"_s,
        u"  exit /b 1"_s,
        u")"_s,
        u"start \"\" \"%1\\%2\""_s.arg(p, e),
        u"rd /s /q \"%1\""_s.arg(a),
        u"del \"%~f0\""_s,
    };
    return zeilen.join(u"\r\n"_s).toUtf8();
}

} // namespace Update
