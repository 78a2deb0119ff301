// The backup archive and the rolling automatic backups. The database is read under a read transaction of
// the engine, so no other program's write reaches the file while its bytes are packed.

#include "Repo.h"

#include "BackupFortschritt.h"
#include "EigeneVerbindung.h"
#include "Fehler.h"
#include "Plattform.h"
#include "Sql.h"
#include "VorgepackteDatei.h"
#include "ZipSchreiber.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qsizetype autoBackupsBehalten = 7;

// JPEG and PNG gain nothing from deflating; they are stored as they are.
bool istFoto(const QString &name)
{
    const QString endung = QFileInfo(name).suffix().toLower();
    return endung == u"jpg"_s || endung == u"jpeg"_s || endung == u"png"_s;
}

// The program's own name of an automatic backup; the time stamp begins at this position.
const QRegularExpression &sicherungsName()
{
    static const QRegularExpression muster(u"^korvi_backup_\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}\\.zip$"_s);
    return muster;
}
constexpr qsizetype stempelAnfang = 13;

// A wrong clock, here or where the folder was copied from: a backup made or named later than now tells
// nothing about when the last one was made.
bool ausDerZukunft(const QFileInfo &sicherung, const QDateTime &jetzt)
{
    const QDateTime benannt =
        QDateTime::fromString(sicherung.fileName().mid(stempelAnfang, 16), u"yyyy-MM-dd_HH-mm"_s);
    return sicherung.lastModified() > jetzt || (benannt.isValid() && benannt > jetzt);
}

// Nothing the user entered: a new or wiped database holds the standard catalogue and settings only. Its backup
// would only push a backup of real data out of the seven.
bool ohneDaten(const QSqlDatabase &db)
{
    for (const QString &tabelle : {u"kunden"_s, u"baustellen"_s, u"buchungen"_s, u"berichte"_s, u"angebote"_s,
                                   u"ausgaben"_s, u"termine"_s, u"mitarbeiter"_s, u"stunden"_s, u"abnahmen"_s,
                                   u"baustellen_fotos"_s, u"skizzen"_s})
        if (Sql::wert(db, u"SELECT EXISTS (SELECT 1 FROM "_s + tabelle + u")"_s).toBool())
            return false;
    return !Sql::wert(db, u"SELECT EXISTS (SELECT 1 FROM teile WHERE bestand <> 0 OR bild_datei IS NOT NULL)"_s)
                .toBool();
}

} // namespace

QStringList Repo::_sicherungen(const QString &ordner)
{
    // Oldest first: the names carry the time stamp. Only the program's own names count: a zip the user put
    // there is neither counted nor ever deleted.
    QStringList pfade;
    const QFileInfoList eintraege = QDir(ordner).entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort);
    for (const QFileInfo &e : eintraege)
        if (sicherungsName().match(e.fileName()).hasMatch())
            pfade << e.filePath();
    std::sort(pfade.begin(), pfade.end());
    return pfade;
}

QString Repo::_stempel()
{
    return Plattform::jetzt().toString(u"yyyy-MM-dd_HH-mm"_s);
}

QString Repo::erstelleBackup()
{
    const QSqlDatabase db = _d();
    const QString tempOrdner = Plattform::tempPfad();
    if (!QFileInfo(tempOrdner).isDir())
        throw Fehler(u"Backup konnte nicht erstellt werden."_s);
    const QString ziel = Plattform::pfad(tempOrdner, u"korvi_backup_"_s + _stempel() + u".zip"_s);
    _schreibeBackup(db, _dbPfad(), ziel);
    return ziel;
}

void Repo::_schreibeBackup(const QSqlDatabase &db, const QString &dbPfad, const QString &ziel) const
{
    const QDir bilder(bilderPfad());
    const QFileInfoList dateien =
        bilder.exists() ? bilder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name) : QFileInfoList();
    // The share heard while packing follows the bytes: the database first, then the images.
    qint64 alles = QFileInfo(dbPfad).size();
    const qint64 dbBytes = alles;
    for (const QFileInfo &datei : dateien)
        alles += datei.size();
    const double dbAnteil = alles > 0 ? double(dbBytes) / double(alles) : 1.0;
    const std::function<void(double)> &hoerer = BackupFortschritt::hoerer();
    const auto abschnitt = [&hoerer](double von, double bis) -> std::function<void(double)> {
        if (!hoerer)
            return {};
        return [&hoerer, von, bis](double anteil) { hoerer(anteil >= 1 ? bis : von + (bis - von) * anteil); };
    };

    std::optional<VorgepackteDatei> gepackt;
    try {
        // The shared lock of a read waits for another program's write to end and keeps the next one out
        // until the file is read; the engine has then written every committed page into it.
        Transaktion lesen(db);
        Sql::wert(db, u"SELECT COUNT(*) FROM sqlite_master"_s);
        gepackt = VorgepackteDatei::packe(dbPfad, abschnitt(0, dbAnteil));
    } catch (const Fehler &f) {
        if (f.ursache() == Ursache::Gesperrt)
            throw Fehler(u"Backup konnte nicht erstellt werden: "_s + f.text(), f.ursache());
        throw Fehler(u"Backup konnte nicht erstellt werden."_s);
    }

    ZipSchreiber zip(ziel);
    zip.fuegeVorgepacktHinzu(u"korvi.db"_s, std::move(*gepackt));
    for (const QFileInfo &datei : dateien)
        zip.fuegeDateiHinzu(u"bilder/"_s + datei.fileName(), datei.filePath(),
                            istFoto(datei.fileName()) ? ZipSchreiber::Methode::Speichern
                                                      : ZipSchreiber::Methode::Packen);
    zip.schliesse(abschnitt(dbAnteil, 1));
}

void Repo::autoBackup() noexcept
{
    try {
        // Always the real data: a week of demo starts must not replace their backups, and without a real
        // database there is nothing to keep.
        const QString echt = Plattform::pfad(m_docsPfad, u"korvi.db"_s);
        const QString ordner = Plattform::pfad(m_docsPfad, u"backups"_s);
        if (m_docsPfad.isEmpty() || !QFileInfo(echt).isFile() || !QDir().mkpath(ordner))
            return;
        const QStringList vorher = _sicherungen(ordner);
        const QDateTime jetzt = Plattform::jetzt();
        for (auto it = vorher.crbegin(); it != vorher.crend(); ++it) {
            const QFileInfo letzte(*it);
            if (ausDerZukunft(letzte, jetzt))
                continue;
            const qint64 ms = jetzt.toMSecsSinceEpoch() - letzte.lastModified().toMSecsSinceEpoch();
            if (ms / (3600 * 1000) < 24)
                return;
            break;
        }

        // Written beside the backups under a name that is not counted until it is whole: an archive cut
        // short never stands as the newest backup, and a start killed meanwhile leaves only what the next
        // start removes.
        const QString ziel = Plattform::pfad(ordner, u"korvi_backup_"_s + _stempel() + u".zip"_s);
        const QString teil = ziel + u".teil"_s;
        QFile::remove(teil);
        try {
            const auto sichere = [&](const QSqlDatabase &db) {
                if (!vorher.isEmpty() && ohneDaten(db))
                    return false;
                _schreibeBackup(db, echt, teil);
                return true;
            };
            bool gemacht = false;
            if (m_demoModus) {
                EigeneVerbindung v(echt, EigeneVerbindung::Art::Lesen);
                gemacht = sichere(v.db());
            } else {
                gemacht = sichere(_d());
            }
            if (!gemacht)
                return;
        } catch (...) {
            QFile::remove(teil);
            return;
        }
        QFile::remove(ziel);
        if (!QDir().rename(teil, ziel)) {
            QFile::remove(teil);
            return;
        }

        // The one just made stays, also when backups named by a clock ahead sort after it.
        QStringList nachher = _sicherungen(ordner);
        nachher.removeIf([&ziel](const QString &p) { return QFileInfo(p).fileName() == QFileInfo(ziel).fileName(); });
        while (nachher.size() >= autoBackupsBehalten)
            QFile::remove(nachher.takeFirst());
    } catch (...) {
        // A start must never fail for want of a backup.
    }
}
