#pragma once

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

// A documents folder and a temporary folder of their own, a fixed clock and a provider's server that
// refuses at once, for one test.
class TestUmgebung
{
public:
    // The clock stands at 2026-03-10 09:30 local time until it is set.
    TestUmgebung();
    ~TestUmgebung();
    TestUmgebung(const TestUmgebung &) = delete;
    TestUmgebung &operator=(const TestUmgebung &) = delete;

    QString dokumente() const;
    QString temp() const;
    QString bilder() const;

    void setzeZeit(const QDateTime &lokal);
    void setzeMikrosekunden(qint64 seitEpoche);
    void schiebeZeit(qint64 sekunden);

    // Opens the store in the documents folder (a new database on the first call).
    void oeffneRepo();

    // Writes a file with the given bytes; returns its path.
    static QString schreibeDatei(const QString &pfad, const QByteArray &inhalt);
    static QByteArray leseDatei(const QString &pfad);

private:
    QTemporaryDir m_dir;
    qint64 m_mikro = 0;
};
