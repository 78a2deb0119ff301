#include "Tausch.h"

#include "Datei.h"
#include "Fehler.h"
#include "Plattform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList nebenDateien = {u"-journal"_s, u"-wal"_s, u"-shm"_s};
const QString markerName = u"tausch"_s;

bool da(const QString &pfad) { return QFileInfo::exists(pfad); }

void verschiebe(const QString &von, const QString &nach)
{
    if (!QDir().rename(von, nach))
        throw Fehler(u"„%1“ konnte nicht nach „%2“ verschoben werden."_s.arg(von, nach));
}

// New data that stood in the live place goes back into the staging folder, or away when that is taken.
bool raeumeWeg(const QString &von, const QString &nach)
{
    if (!da(nach) && QDir().rename(von, nach))
        return true;
    return QFileInfo(von).isDir() ? QDir(von).removeRecursively() : QFile::remove(von);
}

} // namespace

const QString Tausch::stufenMuster = u"korvi_wiederherstellung_XXXXXX"_s;

bool Tausch::istStufe(const QString &name)
{
    return name.startsWith(u"korvi_wiederherstellung_"_s);
}

Tausch::Tausch(const QString &dokumente, const QString &stufe, const QString &dbName)
    : m_dokumente(dokumente), m_stufe(stufe), m_dbName(dbName)
{
}

QString Tausch::neueDb() const { return Plattform::pfad(m_stufe, u"korvi.db"_s); }
QString Tausch::neueBilder() const { return Plattform::pfad(m_stufe, u"bilder"_s); }
QString Tausch::alt() const { return Plattform::pfad(m_stufe, u"alt"_s); }

void Tausch::beginne()
{
    // An image folder always stands, so that the old one is always moved aside and a folder found in its
    // place while the old one lies aside can only be the new one.
    const QString liveBilder = Plattform::pfad(m_dokumente, u"bilder"_s);
    if (!QDir().mkpath(liveBilder))
        throw Fehler(u"Der Bilder-Ordner konnte nicht angelegt werden: "_s + liveBilder);
    // The new data must be whole on the disk before the marker can make them count.
    if (!Datei::inhaltAufPlatte(neueBilder()))
        throw Fehler(u"Die wiederhergestellten Bilder konnten nicht auf die Platte geschrieben werden."_s);
    QFile db(neueDb());
    if (!db.open(QIODevice::ReadWrite) || !Datei::aufPlatte(db))
        throw Fehler(u"Die wiederhergestellte Datenbank konnte nicht auf die Platte geschrieben werden: "_s
                         + Datei::fehlerText(db),
                     Fehlerursache::ausDatei(db));
    db.close();
    QFile marker(Plattform::pfad(m_stufe, markerName));
    if (!marker.open(QIODevice::WriteOnly) || marker.write(m_dbName.toUtf8()) != m_dbName.toUtf8().size()
        || !Datei::aufPlatte(marker))
        throw Fehler(u"Die Wiederherstellung konnte nicht vorbereitet werden: "_s + Datei::fehlerText(marker),
                     Fehlerursache::ausDatei(marker));
    marker.close();
    if (!Datei::eintraegeAufPlatte(m_stufe) || !Datei::eintraegeAufPlatte(m_dokumente))
        throw Fehler(u"Die Wiederherstellung konnte nicht vorbereitet werden."_s);
}

void Tausch::tausche(const std::function<void(int)> &haken)
{
    const QString liveDb = Plattform::pfad(m_dokumente, m_dbName);
    const QString altDb = Plattform::pfad(alt(), m_dbName);
    if (!da(liveDb))
        throw Fehler(u"Die Datenbankdatei „%1“ fehlt."_s.arg(liveDb));
    // The database before its journal files: whichever of those still lies beside it belongs to it.
    verschiebe(liveDb, altDb);
    for (const QString &endung : nebenDateien)
        if (da(liveDb + endung))
            verschiebe(liveDb + endung, altDb + endung);
    haken(1);
    verschiebe(Plattform::pfad(m_dokumente, u"bilder"_s), Plattform::pfad(alt(), u"bilder"_s));
    haken(2);
    verschiebe(neueDb(), liveDb);
    haken(3);
    verschiebe(neueBilder(), Plattform::pfad(m_dokumente, u"bilder"_s));
    haken(4);
}

void Tausch::bestaetige()
{
    if (!Datei::eintraegeAufPlatte(m_dokumente) || !Datei::eintraegeAufPlatte(m_stufe)
        || !Datei::eintraegeAufPlatte(alt()))
        throw Fehler(u"Die neuen Daten konnten nicht auf die Platte geschrieben werden."_s);
    if (!QFile::remove(Plattform::pfad(m_stufe, markerName)))
        throw Fehler(u"Die Wiederherstellung konnte nicht abgeschlossen werden."_s);
    // Should this fail, a power cut now could only bring back the old data, whole.
    Datei::eintraegeAufPlatte(m_stufe);
}

bool Tausch::zuruecknehmen() noexcept
{
    try {
        const QString liveBilder = Plattform::pfad(m_dokumente, u"bilder"_s);
        const QString altBilder = Plattform::pfad(alt(), u"bilder"_s);
        const QString liveDb = Plattform::pfad(m_dokumente, m_dbName);
        const QString altDb = Plattform::pfad(alt(), m_dbName);

        // While the old images lie aside, a folder in their place is the new one.
        if (da(altBilder)) {
            if (da(liveBilder) && !raeumeWeg(liveBilder, neueBilder()))
                return false;
            if (!QDir().rename(altBilder, liveBilder))
                return false;
        }
        // Likewise the database; the new one's journal files go before it, so that none of them is ever
        // left beside the old one, and the old one's come back before it for the same reason.
        if (da(altDb)) {
            if (da(liveDb)) {
                for (const QString &endung : nebenDateien)
                    if (da(liveDb + endung) && !QFile::remove(liveDb + endung))
                        return false;
                if (!raeumeWeg(liveDb, neueDb()))
                    return false;
            }
            for (const QString &endung : nebenDateien)
                if (da(altDb + endung) && !QDir().rename(altDb + endung, liveDb + endung))
                    return false;
            if (!QDir().rename(altDb, liveDb))
                return false;
        }
        return Datei::eintraegeAufPlatte(m_dokumente);
    } catch (...) {
        return false;
    }
}

void Tausch::raeumeAuf(const QString &dokumente)
{
    const QFileInfoList eintraege =
        QDir(dokumente).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo &e : eintraege) {
        if (!istStufe(e.fileName()))
            continue;
        if (!e.isDir() || e.isSymLink()) {
            // The archive of a restore from bytes, kept while it ran.
            if (e.fileName().endsWith(u".zip"_s))
                QFile::remove(e.filePath());
            continue;
        }
        const QString stufe = e.filePath();
        QFile marker(Plattform::pfad(stufe, markerName));
        if (marker.exists()) {
            QString dbName;
            if (marker.open(QIODevice::ReadOnly))
                dbName = QString::fromUtf8(marker.readAll());
            marker.close();
            // A marker cut short by a power cut was written before anything moved; which database lies
            // aside, if any, then says which one it was.
            if (dbName != u"korvi.db"_s && dbName != u"korvi_demo.db"_s)
                dbName = da(Plattform::pfad(stufe, u"alt/korvi_demo.db"_s)) ? u"korvi_demo.db"_s : u"korvi.db"_s;
            Tausch tausch(dokumente, stufe, dbName);
            if (!tausch.zuruecknehmen())
                throw Fehler(u"Eine unterbrochene Wiederherstellung ließ sich nicht zurücknehmen. Die bisherigen "
                             u"Daten liegen in „%1“; bitte den Ordner nicht löschen."_s.arg(tausch.alt()));
        }
        // What is left is the archive's data that never came in, or the old data that a finished restore
        // replaced.
        QDir(stufe).removeRecursively();
    }
}
