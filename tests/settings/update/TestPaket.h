#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One entry of a test archive: a file, a folder (name ending in "/") or a link to `inhalt`.
struct ZipEintrag
{
    QString name;
    QByteArray inhalt;
    bool link = false;
};

// Every file and folder below `wurzel`, relative, sorted.
QStringList baum(const QString &wurzel);

// The bytes of a ZIP archive with exactly these entries, names taken as they are.
QByteArray baueZip(const QList<ZipEintrag> &eintraege);

// An Ed25519 key pair made for one test program.
class TestSchluessel
{
public:
    TestSchluessel();
    ~TestSchluessel();
    TestSchluessel(const TestSchluessel &) = delete;
    TestSchluessel &operator=(const TestSchluessel &) = delete;

    QByteArray oeffentlich() const;
    QByteArray signiere(const QByteArray &daten) const;

private:
    struct evp_pkey_st *m_schluessel;
};
