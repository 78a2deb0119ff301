/*
 * Runs a tool of the Linux build and returns its exit code, standard output and standard error. On
 * Linux the tool runs directly through QProcess. On Windows, lauf turns Windows-path arguments
 * into Linux paths with linuxPfad, which uses Wine's wine_get_unix_file_name. It then sends the
 * request as one length-prefixed JSON frame to the bridge named by KORVI_WERKZEUGBRUECKE and reads
 * one frame back. Any failure to reach or run the tool ends the test program through qFatal.
 */
#include "LinuxWerkzeug.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QtEndian>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace LinuxWerkzeug {

namespace {

// Timeout in milliseconds, five minutes, used both for the process to finish and for each wait for
// bridge data.
constexpr int frist = 300000;

#ifdef Q_OS_WIN
using UnixName = char *(CDECL *)(const wchar_t *);

UnixName unixName()
{
    // Looked up once and kept; null when kernel32 has no such export, and then no path is
    // converted and verfuegbar reports false.
    static const auto f = reinterpret_cast<UnixName>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    return f;
}

// "port:token" of the bridge; empty when the test program was started without it.
QStringList bruecke()
{
    const QStringList teile = qEnvironmentVariable("KORVI_WERKZEUGBRUECKE").split(u':');
    // Anything but exactly two parts, an unset variable included, counts as no bridge.
    return teile.size() == 2 ? teile : QStringList{};
}

QByteArray rahmen(const QByteArray &inhalt)
{
    // Each frame is a 4-byte big-endian length and then the body; a 10-byte body goes out as 00 00
    // 00 0A and the 10 bytes.
    QByteArray laenge(4, '\0');
    qToBigEndian(quint32(inhalt.size()), laenge.data());
    return laenge + inhalt;
}

QJsonObject frage(const QJsonObject &anfrage, const QString &programm)
{
    QTcpSocket s;
    s.connectToHost(u"127.0.0.1"_s, quint16(bruecke().at(0).toUInt()));
    if (!s.waitForConnected(10000))
        qFatal("the bridge to the Linux tools does not answer: %s", qPrintable(s.errorString()));
    s.write(rahmen(QJsonDocument(anfrage).toJson(QJsonDocument::Compact)));
    QByteArray antwort;
    // Keeps reading until the 4-byte header is complete and the whole body it announces has
    // arrived; more than one read may be needed.
    while (antwort.size() < 4 || antwort.size() < 4 + qsizetype(qFromBigEndian<quint32>(antwort.constData()))) {
        if (!s.waitForReadyRead(frist))
            qFatal("%s over the bridge gave no answer: %s", qPrintable(programm), qPrintable(s.errorString()));
        antwort += s.readAll();
    }
    return QJsonDocument::fromJson(antwort.mid(4)).object();
}
#endif

} // namespace

bool verfuegbar()
{
#ifdef Q_OS_WIN
    return unixName() && !bruecke().isEmpty();
#else
    return true;
#endif
}

QString linuxPfad(const QString &pfad)
{
#ifdef Q_OS_WIN
    static const QRegularExpression windowsPfad(u"^[A-Za-z]:[\\\\/]"_s);
    if (!unixName() || !windowsPfad.match(pfad).hasMatch())
        return pfad;
    const std::wstring w = QDir::toNativeSeparators(pfad).toStdWString();
    char *unix = unixName()(w.c_str());
    // The call returns null when it finds no Linux path.
    if (!unix)
        qFatal("no Linux path for %s", qPrintable(pfad));
    const QString ergebnis = QString::fromUtf8(unix);
    // The returned string is copied first, then its buffer is freed with HeapFree.
    HeapFree(GetProcessHeap(), 0, unix);
    return ergebnis;
#else
    return pfad;
#endif
}

Ergebnis lauf(const QString &programm, const QStringList &argumente, const QByteArray &eingabe)
{
#ifdef Q_OS_WIN
    if (!verfuegbar())
        qFatal("%s: no bridge to the Linux tools (make test-windows starts it)", qPrintable(programm));
    QJsonArray linux;
    for (const QString &a : argumente)
        linux << linuxPfad(a);
    const QJsonObject antwort = frage({{u"token"_s, bruecke().at(1)},
                                       {u"programm"_s, programm},
                                       {u"argumente"_s, linux},
                                       {u"eingabe"_s, QString::fromLatin1(eingabe.toBase64())}},
                                      programm);
    // An answer without "code" means the bridge could not run the program; its "fehler" text goes
    // into the fatal message.
    if (!antwort.contains(u"code"_s))
        qFatal("%s over the bridge: %s", qPrintable(programm), qPrintable(antwort.value(u"fehler"_s).toString()));
    return {antwort.value(u"code"_s).toInt(), QByteArray::fromBase64(antwort.value(u"stdout"_s).toString().toLatin1()),
            QByteArray::fromBase64(antwort.value(u"stderr"_s).toString().toLatin1())};
#else
    QProcess p;
    p.start(programm, argumente);
    p.write(eingabe);
    p.closeWriteChannel();
    if (!p.waitForFinished(frist))
        qFatal("%s did not run", qPrintable(programm));
    // A crashed process reports -1 instead of its exit code.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
#endif
}

} // namespace LinuxWerkzeug
