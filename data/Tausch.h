#pragma once

#include <QString>
#include <functional>

// The swap of a restore: the live database and image folder of the documents folder change places with the
// new ones that wait in a staging folder beside them, by renames only. A marker in the staging folder, on the
// disk before the first rename and gone only once the new data stand whole, says that the swap is not
// finished; whatever moment it was cut off at, zuruecknehmen() puts the old data back from what it finds on
// the disk, so a restore cut short by a kill or a power cut leaves the old data, never a mix or none.
//
// The staging folder holds: "korvi.db" and "bilder" (the new data until moved in), "alt" (the old data
// once moved aside) and the marker "tausch" (the name of the live database file).
class Tausch
{
public:
    // dbName: "korvi.db" or "korvi_demo.db", the live database file that the new one replaces.
    Tausch(const QString &dokumente, const QString &stufe, const QString &dbName);

    QString neueDb() const;
    QString neueBilder() const;
    QString alt() const;

    // The new data and then the marker onto the disk; nothing live is touched yet. Throws Fehler.
    void beginne();
    // The four renames (steps 1 to 4); haken hears each step done. Throws Fehler; the caller rolls back.
    void tausche(const std::function<void(int schritt)> &haken);
    // The renames onto the disk, then the marker away: from here on the new data stay. Throws Fehler.
    void bestaetige();
    // Moves the old data back wherever they are; false when a rename failed, leaving the marker for the
    // next try. Safe to run again after being cut off itself.
    bool zuruecknehmen() noexcept;

    // At start, before the store opens: every staging folder in the documents folder is rolled back when
    // its marker is there, then removed. Throws Fehler when old data could not be put back.
    static void raeumeAuf(const QString &dokumente);

    static bool istStufe(const QString &name);
    static const QString stufenMuster;

private:
    QString m_dokumente;
    QString m_stufe;
    QString m_dbName;
};
