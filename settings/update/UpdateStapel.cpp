#include "UpdatePaket.h"

#include <QStringList>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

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

QString text(const QString &quelle, const QString &programm, const QString &exe, const QString &arbeit,
             const QString &titel, bool utf8)
{
    QStringList zeilen{
        u"@echo off"_s,
        u"title "_s + titel,
        u"echo Update wird angewendet, bitte kurz warten ..."_s,
        u"ping -n 3 127.0.0.1 >nul"_s,
        u"robocopy \"%1\" \"%2\" /e /is /it /r:60 /w:1 >nul"_s.arg(quelle, programm),
        u"if errorlevel 8 ("_s,
        u"  echo."_s,
        u"  echo FEHLER: Kopieren fehlgeschlagen. App schliessen und Update erneut starten."_s,
        u"  pause"_s,
        u"  exit /b 1"_s,
        u")"_s,
        u"start \"\" \"%1\\%2\""_s.arg(programm, exe),
        u"rd /s /q \"%1\""_s.arg(arbeit),
        u"del \"%~f0\""_s,
    };
    if (utf8)
        zeilen.insert(1, u"chcp 65001 >nul"_s);
    return zeilen.join(u"\r\n"_s);
}

const QString titel = u"Varlonde — Update"_s;

#ifdef Q_OS_WIN
// The text in the code page `seite`, or nothing when a character has no exact place in it.
QByteArray inSeite(UINT seite, const QString &t)
{
    const auto *w = reinterpret_cast<const wchar_t *>(t.utf16());
    BOOL ersetzt = FALSE;
    const int n = WideCharToMultiByte(seite, WC_NO_BEST_FIT_CHARS, w, int(t.size()), nullptr, 0, nullptr, &ersetzt);
    QByteArray bytes(n, Qt::Uninitialized);
    WideCharToMultiByte(seite, WC_NO_BEST_FIT_CHARS, w, int(t.size()), bytes.data(), n, nullptr, &ersetzt);
    return ersetzt || (n == 0 && !t.isEmpty()) ? QByteArray() : bytes;
}

// The 8.3 name of an existing path, which the file system keeps in plain letters; the path itself when
// it has none.
QString kurzname(const QString &pfad)
{
    const auto *w = reinterpret_cast<const wchar_t *>(pfad.utf16());
    const DWORD n = GetShortPathNameW(w, nullptr, 0);
    if (n == 0)
        return pfad;
    QString kurz(qsizetype(n), Qt::Uninitialized);
    const DWORD m = GetShortPathNameW(w, reinterpret_cast<wchar_t *>(kurz.data()), n);
    if (m == 0 || m >= n)
        return pfad;
    kurz.truncate(m);
    return kurz;
}
#endif

} // namespace

QByteArray stapeldatei(const QString &quelle, const QString &programm, const QString &exe, const QString &arbeit)
{
    const QString q = fuerCmd(quelle), p = fuerCmd(programm), e = fuerCmd(exe), a = fuerCmd(arbeit);
#ifdef Q_OS_WIN
    // cmd.exe decodes a batch file in the console's code page, which for the new console it gets is the
    // OEM one (850 on a German Windows; Wine's cmd.exe always takes that one, and ignores chcp): the paths
    // under C:\Users\Jürgen must be written in it. The console title is the only text of ours it lacks
    // ("—"), and it needs no exact form.
    const UINT oem = GetOEMCP();
    if (oem != CP_UTF8) {
        const QString ersatztitel = inSeite(oem, titel).isEmpty() ? QString(titel).replace(u'—', u'-') : titel;
        QByteArray b = inSeite(oem, text(q, p, e, a, ersatztitel, false));
        if (!b.isEmpty())
            return b;
        // A path with a letter the code page lacks (Łukasz on a German Windows): its 8.3 form, where the
        // file system has one.
        const QString ep = kurzname(programm + u'\\' + exe);
        b = inSeite(oem, text(fuerCmd(kurzname(quelle)), fuerCmd(kurzname(programm)),
                              fuerCmd(ep.mid(ep.lastIndexOf(u'\\') + 1)), fuerCmd(kurzname(arbeit)), ersatztitel,
                              false));
        if (!b.isEmpty())
            return b;
        // Else UTF-8, switched to by the batch itself: Windows's own cmd.exe reads the lines after chcp so.
        return text(q, p, e, a, titel, true).toUtf8();
    }
#endif
    return text(q, p, e, a, titel, false).toUtf8();
}

} // namespace Update
