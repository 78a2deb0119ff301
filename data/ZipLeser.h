#pragma once

#include "ZipFehler.h"

#include <QString>
#include <optional>

class QIODevice;
struct zip;

// A ZIP archive opened for reading, streamed from a file.
// Its consistency is checked on opening; every fault of the archive raises ZipFehler.
class ZipLeser
{
public:
    static ZipLeser ausDatei(const QString &pfad);

    ZipLeser(ZipLeser &&anderer) noexcept;
    ZipLeser &operator=(ZipLeser &&) = delete;
    ZipLeser(const ZipLeser &) = delete;
    ZipLeser &operator=(const ZipLeser &) = delete;
    ~ZipLeser();

    qint64 anzahl() const;
    // The entry name as stored, decoded as UTF-8.
    QString name(qint64 index) const;
    // The uncompressed size that the archive declares.
    quint64 groesse(qint64 index) const;
    std::optional<qint64> finde(const QString &name) const;
    // Whether the entry was stored as a symbolic link (by a Unix zip tool).
    bool istLink(qint64 index) const;

    // Streams the entry's uncompressed bytes into ziel. A wrong checksum, or more bytes than declared,
    // raises ZipFehler; a failed write raises Fehler.
    void entpacke(qint64 index, QIODevice &ziel) const;

private:
    explicit ZipLeser(zip *archiv) : m_zip(archiv) {}

    zip *m_zip = nullptr;
};
