// The backup archive: writing it, restoring from it, and the rolling automatic backups.
// A restore takes the archive apart into a staging folder beside the live files and checks everything
// there; only then are the live database and image folder swapped for the new ones (Tausch), by renames
// that are undone if any step fails or the program is cut off, so the store is never left with a broken
// or half-replaced data set.

#include "Repo.h"

#include "Datei.h"
#include "Fehler.h"
#include "Plattform.h"
#include "Sql.h"
#include "Tausch.h"
#include "ZipLeser.h"
#include "BackupFortschritt.h"
#include "VorgepackteDatei.h"
#include "ZipSchreiber.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// A restore must fit on the disk of the documents folder: every file takes whole blocks and one more for
// its entry, and some room stays for the reopened database.
constexpr quint64 plattenBlock = 4096;
constexpr qint64 platzReserve = 64ll * 1024 * 1024;
constexpr int aeltesteVersion = 1;
constexpr int neuesteVersion = 12;
constexpr qsizetype autoBackupsBehalten = 7;

std::function<void(int)> &tauschHaken()
{
    static std::function<void(int)> haken;
    return haken;
}

void haken(int schritt)
{
    if (tauschHaken())
        tauschHaken()(schritt);
}

[[noreturn]] void ungueltig(const QString &grund)
{
    throw Fehler(u"Keine gültige Sicherung: "_s + grund);
}

// JPEG and PNG gain nothing from deflating; they are stored as they are.
bool istFoto(const QString &name)
{
    const QString endung = QFileInfo(name).suffix().toLower();
    return endung == u"jpg"_s || endung == u"jpeg"_s || endung == u"png"_s;
}

// A read-only connection of its own to a database file that the store has not open.
class LeseVerbindung
{
public:
    explicit LeseVerbindung(const QString &pfad)
    {
        static int zaehler = 0;
        m_name = u"korvi_lesen_%1"_s.arg(++zaehler);
        QString fehler;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
            db.setDatabaseName(pfad);
            db.setConnectOptions(u"QSQLITE_OPEN_READONLY"_s);
            if (!db.open())
                fehler = Sql::fehlerText(db.lastError());
        }
        if (!fehler.isEmpty()) {
            QSqlDatabase::removeDatabase(m_name);
            throw Fehler(fehler);
        }
    }
    LeseVerbindung(const LeseVerbindung &) = delete;
    LeseVerbindung &operator=(const LeseVerbindung &) = delete;
    ~LeseVerbindung()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

// An archive's names in a message: a name of thousands of characters would bury the message.
QString kurz(const QString &name)
{
    constexpr qsizetype hoechstens = 60;
    return name.size() <= hoechstens ? name : name.left(hoechstens) + u'…';
}

// The tables the engine keeps for itself: the counters of AUTOINCREMENT and the statistics of ANALYZE.
bool istMotorTabelle(const QString &name)
{
    return name == u"sqlite_sequence"_s || name == u"sqlite_stat1"_s || name == u"sqlite_stat2"_s
           || name == u"sqlite_stat3"_s || name == u"sqlite_stat4"_s;
}

// The restored database must be one of ours, whole, and of a version the store can open or migrate. It must
// also hold nothing that would act on its own once it is the store: a trigger fires on the next write, a view
// or a table of its own is not what the store reads or keeps.
void pruefeDatenbank(const QString &pfad, const QSet<QString> &schemaTabellen)
{
    {
        QFile datei(pfad);
        if (!datei.open(QIODevice::ReadOnly) || datei.read(16) != QByteArray("SQLite format 3\0", 16))
            ungueltig(u"„korvi.db“ ist keine SQLite-Datenbank."_s);
    }
    QString pruefung;
    int version = 0;
    int tabellen = 0;
    QList<QStringList> objekte;
    try {
        LeseVerbindung v(pfad);
        const QSqlDatabase db = v.db();
        pruefung = Sql::wert(db, u"PRAGMA quick_check"_s).toString();
        version = Sql::wert(db, u"PRAGMA user_version"_s).toInt();
        tabellen = Sql::wert(db,
                             u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"
                             u" AND name IN ('teile', 'kunden', 'baustellen', 'buchungen')"_s)
                       .toInt();
        Sql::Leser l(db, u"SELECT type, name, sql FROM sqlite_master"_s);
        while (l.next())
            objekte.append({l.wert(0).toString(), l.wert(1).toString(), l.wert(2).toString()});
    } catch (const Fehler &f) {
        ungueltig(u"„korvi.db“ ist nicht lesbar (%1)."_s.arg(f.text()));
    }
    if (pruefung != u"ok"_s)
        ungueltig(u"„korvi.db“ ist beschädigt (%1)."_s.arg(pruefung));
    if (version > neuesteVersion)
        ungueltig(u"„korvi.db“ stammt aus einer neueren Programmversion (Datenbankversion %1)."_s.arg(version));
    if (version < aeltesteVersion || tabellen != 4)
        ungueltig(u"„korvi.db“ ist keine Datenbank dieses Programms."_s);
    for (const QStringList &o : std::as_const(objekte)) {
        const QString &art = o[0];
        const QString &name = o[1];
        if (art == u"trigger"_s)
            ungueltig(u"„korvi.db“ enthält den Trigger „%1“, den dieses Programm nicht anlegt."_s.arg(kurz(name)));
        if (art == u"view"_s)
            ungueltig(u"„korvi.db“ enthält die Sicht „%1“, die dieses Programm nicht anlegt."_s.arg(kurz(name)));
        if (art != u"table"_s || istMotorTabelle(name))
            continue;
        // A known name declared as a virtual table would be served by code of the archive's choosing.
        if (!schemaTabellen.contains(name) || !o[2].trimmed().startsWith(u"CREATE TABLE"_s, Qt::CaseInsensitive))
            ungueltig(u"„korvi.db“ enthält die Tabelle „%1“, die dieses Programm nicht kennt."_s.arg(kurz(name)));
    }
}

void entpackeNach(const ZipLeser &archiv, qint64 index, const QString &pfad, bool festschreiben)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Fehler(u"„%1“ konnte nicht angelegt werden: %2"_s.arg(pfad, Datei::fehlerText(datei)),
                     Fehlerursache::ausDatei(datei));
    archiv.entpacke(index, datei);
    if (festschreiben ? !Datei::aufPlatte(datei) : !datei.flush())
        throw Fehler(u"„%1“ konnte nicht geschrieben werden: %2"_s.arg(pfad, Datei::fehlerText(datei)),
                     Fehlerursache::ausDatei(datei));
    // The swap waits until every file is on the disk; writing each one out meanwhile shortens that wait.
    if (!festschreiben)
        Datei::schreibeBald(datei);
}

// The bare file name an archive entry is restored under in the image folder, or none.
std::optional<QString> bildZiel(const QString &eintrag)
{
    if (!eintrag.startsWith(u"bilder/"_s) || eintrag.endsWith(u'/'))
        return std::nullopt;
    const QString basis = eintrag.mid(eintrag.lastIndexOf(u'/') + 1);
    return Repo::istBildName(basis) ? std::optional(basis) : std::nullopt;
}

// Longer names no file system of the platforms takes: 255 bytes on Linux, 255 UTF-16 units on Windows.
bool nameZuLang(const QString &basis)
{
#ifdef Q_OS_WIN
    return basis.size() > 255;
#else
    return QFile::encodeName(basis).size() > 255;
#endif
}

constexpr quint64 hoechstens = std::numeric_limits<quint64>::max();

QString groessenText(quint64 bytes)
{
    const qint64 zahl = qint64(qMin<quint64>(bytes, std::numeric_limits<qint64>::max()));
    return QLocale(QLocale::German).formattedDataSize(zahl, 1, QLocale::DataSizeTraditionalFormat);
}

// No fixed limit on entries or size, so every archive the store writes restores; what is unpacked (by the
// archive's own figures, which unpacking holds it to) must fit beside the live files.
void pruefePlatz(const ZipLeser &archiv, const QString &ordner)
{
    quint64 bedarf = 0;
    for (qint64 i = 0; i < archiv.anzahl(); ++i) {
        const QString name = archiv.name(i);
        if (name != u"korvi.db"_s && !bildZiel(name))
            continue;
        const quint64 groesse = archiv.groesse(i);
        const quint64 bloecke = groesse / plattenBlock + (groesse % plattenBlock != 0) + 1;
        const quint64 belegt = bloecke > hoechstens / plattenBlock ? hoechstens : bloecke * plattenBlock;
        bedarf = belegt > hoechstens - bedarf ? hoechstens : bedarf + belegt;
    }
    const quint64 frei = quint64(qMax<qint64>(0, Plattform::freierPlatz(ordner)));
    const quint64 mitReserve = bedarf > hoechstens - platzReserve ? hoechstens : bedarf + platzReserve;
    if (mitReserve > frei)
        throw Fehler(u"Für die Wiederherstellung ist zu wenig Platz: Die Sicherung braucht entpackt %1 und dazu %2 "
                     u"Reserve für die Datenbank, auf dem Laufwerk des Dokumentenordners sind nur %3 frei."_s
                         .arg(groessenText(bedarf), groessenText(platzReserve), groessenText(frei)),
                     Ursache::Voll);
}

} // namespace

void Repo::setzeTauschHaken(std::function<void(int schritt)> haken)
{
    tauschHaken() = std::move(haken);
}

QSet<QString> Repo::_schemaTabellen()
{
    // What a new database holds: no upgrade step drops a table, so this covers every older version.
    static QSet<QString> namen;
    if (!namen.isEmpty())
        return namen;
    const QString verbindung = u"korvi_schema"_s;
    QSet<QString> gefunden;
    QString fehler;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, verbindung);
        db.setDatabaseName(u":memory:"_s);
        try {
            if (!db.open())
                throw Sql::fehler(db.lastError());
            _erstelle(db);
            Sql::Leser l(db, u"SELECT name FROM sqlite_master WHERE type = 'table'"_s);
            while (l.next())
                gefunden.insert(l.wert(0).toString());
        } catch (const Fehler &f) {
            fehler = f.text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(verbindung);
    if (!fehler.isEmpty())
        throw Fehler(fehler);
    namen = gefunden;
    return namen;
}

QStringList Repo::_sicherungen(const QString &ordner)
{
    // Oldest first: the names carry the time stamp. Only ".zip" in that case counts.
    QStringList pfade;
    const QFileInfoList eintraege = QDir(ordner).entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort);
    for (const QFileInfo &e : eintraege)
        if (e.filePath().endsWith(u".zip"_s, Qt::CaseSensitive))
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
    _d();
    const QString tempOrdner = Plattform::tempPfad();
    if (!QFileInfo(tempOrdner).isDir())
        throw Fehler(u"Backup konnte nicht erstellt werden."_s);
    const QString dbPfad = _dbPfad();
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

    // The database is packed while it is closed, straight from its file, and reopened at once.
    std::optional<VorgepackteDatei> db;
    _schliesseDb();
    try {
        db = VorgepackteDatei::packe(dbPfad, abschnitt(0, dbAnteil));
    } catch (...) {
        // Whatever went wrong, the store opens again before the failure is reported.
    }
    _oeffneDb();
    if (!db)
        throw Fehler(u"Backup konnte nicht erstellt werden."_s);

    const QString ziel = Plattform::pfad(tempOrdner, u"korvi_backup_"_s + _stempel() + u".zip"_s);
    ZipSchreiber zip(ziel);
    zip.fuegeVorgepacktHinzu(u"korvi.db"_s, std::move(*db));
    for (const QFileInfo &datei : dateien)
        zip.fuegeDateiHinzu(u"bilder/"_s + datei.fileName(), datei.filePath(),
                            istFoto(datei.fileName()) ? ZipSchreiber::Methode::Speichern
                                                      : ZipSchreiber::Methode::Packen);
    zip.schliesse(abschnitt(dbAnteil, 1));
    return ziel;
}

void Repo::importiereBackup(const QByteArray &archiv)
{
    if (m_docsPfad.isEmpty())
        throw Fehler(u"Die Datenbank ist nicht geöffnet."_s);
    // libzip reads entries from memory through extra copies, several times slower than from a file; the
    // bytes are written beside the live files first and read from there.
    QTemporaryFile datei(Plattform::pfad(m_docsPfad, u"korvi_wiederherstellung_XXXXXX.zip"_s));
    if (!datei.open() || datei.write(archiv) != archiv.size() || !datei.flush())
        throw Fehler(u"Die Sicherung konnte nicht zwischengespeichert werden: "_s + datei.errorString());
    datei.close();
    importiereBackupDatei(datei.fileName());
}

void Repo::importiereBackupDatei(const QString &pfad)
{
    std::optional<ZipLeser> leser;
    try {
        leser.emplace(ZipLeser::ausDatei(pfad));
    } catch (const ZipFehler &f) {
        ungueltig(f.text());
    }
    _importiere(*leser);
}

void Repo::_importiere(const ZipLeser &archiv)
{
    if (m_docsPfad.isEmpty())
        throw Fehler(u"Die Datenbank ist nicht geöffnet."_s);

    QTemporaryDir stufe(Plattform::pfad(m_docsPfad, Tausch::stufenMuster));
    if (!stufe.isValid())
        throw Fehler(u"Der Ordner für die Wiederherstellung konnte nicht angelegt werden: "_s + stufe.errorString());
    const QString live = _dbPfad();
    Tausch tausch(m_docsPfad, stufe.path(), QFileInfo(live).fileName());
    const QString neuDb = tausch.neueDb();
    const QString neuBilder = tausch.neueBilder();
    if (!QDir().mkpath(neuBilder) || !QDir().mkpath(tausch.alt()))
        throw Fehler(u"Der Ordner für die Wiederherstellung konnte nicht angelegt werden: "_s + stufe.path());

    // Everything is taken out and checked before the live files are touched.
    try {
        const qint64 anzahl = archiv.anzahl();
        const std::optional<qint64> dbIndex = archiv.finde(u"korvi.db"_s);
        if (!dbIndex)
            throw Fehler(u"Keine gültige Sicherung: \"korvi.db\" fehlt in der ZIP-Datei."_s);
        for (qint64 i = 0; i < anzahl; ++i)
            if (const std::optional<QString> basis = bildZiel(archiv.name(i)); basis && nameZuLang(*basis))
                ungueltig(u"Der Name des Eintrags „%1“ ist zu lang."_s.arg(kurz(archiv.name(i))));
        pruefePlatz(archiv, m_docsPfad);
        entpackeNach(archiv, *dbIndex, neuDb, true);
        pruefeDatenbank(neuDb, _schemaTabellen());

        // Entry names are outside input: only a bare base name under "bilder/" is written, into the
        // staging image folder; of two entries with the same base name the later one wins.
        for (qint64 i = 0; i < anzahl; ++i)
            if (const std::optional<QString> basis = bildZiel(archiv.name(i)))
                entpackeNach(archiv, i, Plattform::pfad(neuBilder, *basis), false);
    } catch (const ZipFehler &f) {
        ungueltig(f.text());
    }

    // The regular database's images share the folder with the demo data and are not the archive's to drop.
    const QString regulaer = Plattform::pfad(m_docsPfad, u"korvi.db"_s);
    if (m_demoModus && QFile::exists(regulaer)) {
        QStringList behalten;
        try {
            LeseVerbindung v(regulaer);
            behalten = _bildNamen(v.db());
        } catch (const Fehler &) {
            // Unreadable: rather keep every image than lose one that it names.
            behalten = QDir(bilderPfad()).entryList(QDir::Files | QDir::Hidden);
        }
        for (const QString &name : std::as_const(behalten)) {
            const std::optional<QString> quelle = bildVollpfad(name);
            if (!quelle || !QFileInfo(*quelle).isFile())
                continue;
            const QString ziel = Plattform::pfad(neuBilder, name);
            QFile::remove(ziel);
            if (!QFile::copy(*quelle, ziel))
                throw Fehler(u"Das Bild „%1“ konnte nicht übernommen werden."_s.arg(name));
        }
    }

    auto zurueck = [&](const QString &grund) {
        _schliesseDb();
        QString text = u"Die Sicherung konnte nicht wiederhergestellt werden (%1)."_s.arg(grund);
        if (!tausch.zuruecknehmen()) {
            // The marker stays with the folder: the next start tries again before it opens anything.
            stufe.setAutoRemove(false);
            text += u" Die bisherigen Daten liegen in „%1“."_s.arg(tausch.alt());
        }
        // Without its file the store would open a new, empty database and work in it.
        if (!QFile::exists(live)) {
            text += u" Bitte Varlonde neu starten."_s;
            throw Fehler(text);
        }
        try {
            _oeffneDb();
        } catch (const Fehler &f) {
            text += u" Die Datenbank ließ sich nicht wieder öffnen: "_s + f.text();
        }
        throw Fehler(text);
    };

    tausch.beginne();
    _schliesseDb();
    try {
        tausch.tausche(haken);
        _oeffneDb();
        haken(5);
        tausch.bestaetige();
    } catch (const std::exception &e) {
        zurueck(QString::fromUtf8(e.what()));
    } catch (...) {
        zurueck(u"unbekannter Fehler"_s);
    }
    _benachrichtige();
    // Only now do the old database and images go, with the staging folder.
}

void Repo::autoBackup() noexcept
{
    try {
        const QString ordner = Plattform::pfad(m_docsPfad, u"backups"_s);
        if (m_docsPfad.isEmpty() || !QDir().mkpath(ordner))
            return;
        const QStringList vorher = _sicherungen(ordner);
        if (!vorher.isEmpty()) {
            const qint64 ms = Plattform::jetzt().toMSecsSinceEpoch()
                              - QFileInfo(vorher.last()).lastModified().toMSecsSinceEpoch();
            if (ms / (3600 * 1000) < 24)
                return;
        }

        const QString archiv = erstelleBackup();
        const QString ziel = Plattform::pfad(ordner, QFileInfo(archiv).fileName());
        // Under a name that is not counted until it is whole, so an archive cut short never stands as the
        // newest backup; moved where the two folders share a disk, which spares copying it.
        const QString teil = ziel + u".teil"_s;
        QFile::remove(teil);
        const bool da = QDir().rename(archiv, teil) || QFile::copy(archiv, teil);
        QFile::remove(archiv);
        if (!da) {
            QFile::remove(teil);
            return;
        }
        QFile::remove(ziel);
        if (!QDir().rename(teil, ziel)) {
            QFile::remove(teil);
            return;
        }

        QStringList nachher = _sicherungen(ordner);
        while (nachher.size() > autoBackupsBehalten)
            QFile::remove(nachher.takeFirst());
    } catch (...) {
        // A start must never fail for want of a backup.
    }
}
