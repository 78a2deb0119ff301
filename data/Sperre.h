#pragma once

#include <QString>
#include <chrono>
#include <memory>

class QLockFile;

// The documents folder for one running program. A name of the system's own, made from the folder's path,
// keeps a second start on this machine out, also where no file can be written (a full disk); the lock file
// "korvi_laeuft" beside the data keeps out a start on another computer that shares or syncs the folder, for as
// long as its owner refreshes it. A lock file not refreshed for several minutes is stale whatever computer it
// names, so a folder copied or synced from elsewhere, or a computer renamed after a power cut, never shuts
// the user out.
class Sperre
{
public:
    static constexpr std::chrono::minutes auffrischen{1};
    static constexpr std::chrono::minutes veraltet{5};

    // Throws LaeuftBereits while another program holds the folder.
    explicit Sperre(const QString &dokumente);
    ~Sperre();
    Sperre(const Sperre &) = delete;
    Sperre &operator=(const Sperre &) = delete;

    const QString &ordner() const { return m_ordner; }
    // Whether the lock file could be written; on a full or read-only disk only the system's name holds.
    bool mitDatei() const { return m_datei != nullptr; }

    // Test hook: how often the lock file is refreshed (0: as the program does).
    static void setzeTakt(std::chrono::milliseconds takt);

private:
    struct Name;
    struct Auffrischer;

    QString m_ordner;
    std::unique_ptr<Name> m_name;
    std::unique_ptr<QLockFile> m_datei;
    std::unique_ptr<Auffrischer> m_auffrischer;
};
