#pragma once

// Transfer tests on loopback: free ports instead of the protocol's, curl as an outside client (in the Windows
// build, which has no curl, its stand-in in this process), and the data of an installation as checksums.

#include "CurlErsatz.h"
#include "Repo.h"
#include "SyncProtokoll.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <atomic>
#include <thread>

#include <zlib.h>

namespace SyncTesthilfe {

// Every port a test uses is one the system hands out, so test programs running at once never meet.
inline void freieNetze()
{
    SyncProtokoll::setzeNetz({.http = 0, .suche = 0, .suchZiel = QHostAddress(QHostAddress::LocalHost)});
}

inline void zielPorts(quint16 http, quint16 suche)
{
    SyncProtokoll::setzeNetz({.http = http, .suche = suche, .suchZiel = QHostAddress(QHostAddress::LocalHost)});
}

struct Antwort
{
    int status = 0;
    QByteArray text;
    QByteArray koepfe;
};

// KORVI_CURL_ERSATZ=1 has the Linux build use the stand-in too, to check it against curl's results.
inline bool ohneCurl()
{
#ifdef Q_OS_WIN
    return true;
#else
    return qEnvironmentVariableIntValue("KORVI_CURL_ERSATZ") == 1;
#endif
}

inline Antwort ersatz(const QStringList &argumente)
{
    const CurlErsatz::Ergebnis e = CurlErsatz::frage(argumente);
    return {e.status, e.text, e.koepfe};
}

// Runs curl while the event loop turns: the receiver restores on this thread while curl waits for its answer.
inline Antwort curl(QStringList argumente, const QString &ablage)
{
    if (ohneCurl()) {
        Antwort a;
        std::atomic<bool> fertig{false};
        std::thread faden([&] {
            a = ersatz(argumente);
            fertig = true;
        });
        while (!fertig)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        faden.join();
        return a;
    }
    const QString textDatei = ablage + QStringLiteral("/curl_text");
    const QString kopfDatei = ablage + QStringLiteral("/curl_koepfe");
    QFile::remove(textDatei);
    QFile::remove(kopfDatei);
    argumente = QStringList{QStringLiteral("-s"), QStringLiteral("--noproxy"), QStringLiteral("*"),
                            QStringLiteral("-o"), textDatei,
                            QStringLiteral("-D"), kopfDatei,
                            QStringLiteral("-w"), QStringLiteral("%{http_code}")}
                + argumente;
    QProcess p;
    QEventLoop schleife;
    QObject::connect(&p, &QProcess::finished, &schleife, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &schleife, &QEventLoop::quit);
    QTimer::singleShot(60000, &schleife, &QEventLoop::quit);
    p.start(QStringLiteral("curl"), argumente);
    // A curl that cannot start may say so before the loop runs, and a quit before exec() is lost.
    if (p.state() != QProcess::NotRunning)
        schleife.exec();
    Antwort a;
    a.status = p.readAllStandardOutput().toInt();
    QFile t(textDatei);
    if (t.open(QIODevice::ReadOnly))
        a.text = t.readAll();
    QFile k(kopfDatei);
    if (k.open(QIODevice::ReadOnly))
        a.koepfe = k.readAll();
    return a;
}

// curl with the event loop standing still, as from inside a restore on the user-interface thread.
inline Antwort curlAngehalten(const QStringList &argumente)
{
    if (ohneCurl())
        return ersatz(argumente);
    QProcess p;
    p.start(QStringLiteral("curl"), QStringList{QStringLiteral("-s"), QStringLiteral("--noproxy"), QStringLiteral("*"),
                                                QStringLiteral("-w"), QStringLiteral("\n%{http_code}")}
                                        + argumente);
    p.waitForFinished(30000);
    QByteArray ausgabe = p.readAllStandardOutput();
    const qsizetype ende = ausgabe.lastIndexOf('\n');
    Antwort a;
    a.status = ausgabe.mid(ende + 1).toInt();
    a.text = ausgabe.left(ende);
    return a;
}

inline QString url(quint16 port, const QString &pfad)
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(pfad);
}

// POST /sync as a sender would, with a body from a file.
inline QStringList sync(quint16 port, const QString &pin, const QString &datei, const QString &schema = QStringLiteral("12"))
{
    QStringList a{QStringLiteral("-X"), QStringLiteral("POST"), QStringLiteral("-H"),
                  QStringLiteral("Content-Type: application/octet-stream"), QStringLiteral("--data-binary"),
                  QLatin1Char('@') + datei};
    if (!pin.isNull())
        a << QStringLiteral("-H") << QStringLiteral("x-sync-pin: ") + pin;
    if (!schema.isNull())
        a << QStringLiteral("-H") << QStringLiteral("x-sync-schema: ") + schema;
    return a << url(port, QStringLiteral("/sync"));
}

// The database file and every image, each by its checksum.
inline QMap<QString, QByteArray> stand(const QString &dokumente)
{
    QMap<QString, QByteArray> s;
    const auto pruefsumme = [](const QString &pfad) {
        QFile f(pfad);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
    };
    s.insert(QStringLiteral("korvi.db"), pruefsumme(dokumente + QStringLiteral("/korvi.db")));
    const QDir bilder(dokumente + QStringLiteral("/bilder"));
    for (const QString &name : bilder.entryList(QDir::Files | QDir::Hidden))
        s.insert(QStringLiteral("bilder/") + name, pruefsumme(bilder.filePath(name)));
    return s;
}

// The database as sqlite3 writes it out, statement by statement; where there is no sqlite3 (Windows), its
// schema and every row of its tables, read through a read-only connection of its own.
inline QByteArray dump(const QString &dokumente)
{
    if (ohneCurl()) {
        QByteArray aus;
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(dokumente + QStringLiteral("/korvi.db"));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (!db.open())
                qFatal("dump: cannot open the database");
            QSqlQuery schema(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"), db);
            QStringList tabellen;
            while (schema.next()) {
                aus += schema.value(2).toString().toUtf8() + ";\n";
                if (schema.value(0).toString() == QStringLiteral("table"))
                    tabellen << schema.value(1).toString();
            }
            for (const QString &t : std::as_const(tabellen)) {
                QSqlQuery zeilen(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t), db);
                while (zeilen.next()) {
                    aus += t.toUtf8() + ':';
                    for (int i = 0; i < zeilen.record().count(); ++i)
                        aus += ' ' + zeilen.value(i).toString().toUtf8();
                    aus += '\n';
                }
            }
        }
        QSqlDatabase::removeDatabase(name);
        return aus;
    }
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {dokumente + QStringLiteral("/korvi.db"), QStringLiteral(".dump")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        qFatal("sqlite3 .dump failed");
    return p.readAllStandardOutput();
}

inline QStringList kunden()
{
    QStringList namen;
    for (const Kunde &k : Repo::i().kunden())
        namen << k.name;
    return namen;
}

inline void schreibe(const QString &pfad, const QByteArray &inhalt)
{
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
        qFatal("cannot write %s", qPrintable(pfad));
}

// `daten` as one gzip stream.
inline QByteArray gzip(const QByteArray &daten)
{
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    QByteArray aus(qsizetype(deflateBound(&z, uLong(daten.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(daten.constData()));
    z.avail_in = uInt(daten.size());
    z.next_out = reinterpret_cast<Bytef *>(aus.data());
    z.avail_out = uInt(aus.size());
    deflate(&z, Z_FINISH);
    aus.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return aus;
}

} // namespace SyncTesthilfe
