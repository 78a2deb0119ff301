#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A tool of the Linux build (python3 with a script of the tests, poppler's pdf tools, unzip, zip, xmllint)
// run on a file the test wrote. The Linux build starts it itself; the Windows build under Wine hands it to
// the bridge that make test-windows starts on the Linux side (scripts/windows/werkzeugbruecke.py), which
// reaches the file through the Linux path of its Windows path.
namespace LinuxWerkzeug {

struct Ergebnis
{
    int code = -1;
    QByteArray ausgabe;
    QByteArray fehler;
};

// Whether the tools can be run: always in the Linux build, in the Windows build when the bridge is there.
bool verfuegbar();

// Runs the program with the arguments, an argument that is a Windows path given as the Linux path of that
// file; ends the test program when the program cannot be run at all.
Ergebnis lauf(const QString &programm, const QStringList &argumente, const QByteArray &eingabe = {});

// The path as the Linux side names the file (unchanged in the Linux build).
QString linuxPfad(const QString &pfad);

} // namespace LinuxWerkzeug
