/*
 * Opens the store's SQLite connection under a new name at each opening, sets it up and brings its
 * schema to the current version. It then registers the stock observer and the workers' readers on
 * the same file; closing undoes these in reverse, readers first. The demo switch and the full
 * delete close the connection, change files on disk and always try to reopen before throwing, so
 * the store is rarely left closed. Generic row helpers build UPDATE and INSERT statements for any
 * table.
 */
#include "Repo.h"

#include "BestandKopie.h"
#include "Datei.h"
#include "Fehler.h"
#include "Namensfolge.h"
#include "Nummern.h"
#include "Plattform.h"
#include "Sql.h"

#include <QDir>
#include <QFile>
#include <QSqlError>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int schemaVersion = 12;
} // namespace

Repo &Repo::i()
{
    // Function-local static: built on the first call and shared by every caller after that.
    static Repo instanz;
    return instanz;
}

QSqlDatabase Repo::_d() const
{
    // A call from a worker gets that worker's read-only connection, and _leser throws outside a
    // running read.
    if (!aufEigenemThread())
        return _leser();
    if (m_verbindung.isEmpty())
        throw Fehler(u"Die Datenbank ist nicht geöffnet."_s);
    // The false argument fetches the connection already opened by _oeffneDb without opening it
    // again.
    return QSqlDatabase::database(m_verbindung, false);
}

QString Repo::_dbPfad() const
{
    // Demo and regular data are separate files in the same documents folder, so switching modes
    // never touches the other file.
    return Plattform::pfad(m_docsPfad, m_demoModus ? u"korvi_demo.db"_s : u"korvi.db"_s);
}

QString Repo::_demoMarker() const
{
    return Plattform::pfad(m_docsPfad, u"demo_aktiv"_s);
}

QString Repo::bilderPfad() const
{
    return Plattform::pfad(m_docsPfad, u"bilder"_s);
}

bool Repo::istBildName(const QString &name)
{
    // Only a bare name passes: no separator, drive colon or NUL, and neither "." nor "..". Joined
    // to bilderPfad, it therefore names a file directly inside the image folder.
    if (name.isEmpty() || name == u"."_s || name == u".."_s)
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c == QChar(0))
            return false;
    return true;
}

std::optional<QString> Repo::bildVollpfad(const std::optional<QString> &name) const
{
    // Image names arrive with restored archives and transfers: anything but a bare name is no image.
    if (!name || !istBildName(*name))
        return std::nullopt;
    return Plattform::pfad(bilderPfad(), *name);
}

QString Repo::_jetzt()
{
    return _zeitText(Plattform::jetztMikrosekunden());
}

QString Repo::_zeitText(qint64 us)
{
    // Rounds down for negative values as well: us = -1 gives ms = (-1 - 999) / 1000 = -1 and mikro
    // = 999. For us = 1234567, ms = 1234 and mikro = 567.
    const qint64 ms = us >= 0 ? us / 1000 : (us - 999) / 1000;
    const int mikro = static_cast<int>(us - ms * 1000);
    QString text = QDateTime::fromMSecsSinceEpoch(ms).toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s);
    // The microseconds follow the milliseconds padded to three digits, so mikro = 5 adds "005". A
    // whole millisecond keeps the shorter form.
    if (mikro != 0)
        text += QString::number(mikro).rightJustified(3, u'0');
    return text;
}

QSqlDatabase Repo::_oeffneDb()
{
    // Each opening gets a new connection name ("korvi_1", "korvi_2", …), so it never collides with
    // one just removed.
    static int zaehler = 0;
    const QString name = u"korvi_%1"_s.arg(++zaehler);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(_dbPfad());
        try {
            if (!db.open())
                throw Sql::fehler(db.lastError());
            Namensfolge::richteEin(Sql::handle(db));
            // The whole stock list is read on every change; a page cache of 32 MB keeps it off the disk.
            Sql::ausfuehren(db, u"PRAGMA cache_size = -32000"_s);
            _bringeAufStand(db);
            // Runs after the schema step, since it reads and writes the settings table that step
            // creates.
            Nummern::gleicheAb(db);
        } catch (...) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
    }
    // Recorded only once every step succeeded; after a failure the store stays closed with an
    // empty name.
    m_verbindung = name;
    ++m_oeffnungen;
    QSqlDatabase db = QSqlDatabase::database(name, false);
    BestandKopie::store().beobachte(Sql::handle(db));
    // The readers open the same file path the main connection uses.
    _oeffneLeser(db.databaseName());
    return db;
}

void Repo::_bringeAufStand(const QSqlDatabase &db)
{
    Sql::ausfuehren(db, u"PRAGMA foreign_keys = ON"_s);
    const int version = Sql::wert(db, u"PRAGMA user_version"_s).toInt();
    // A file from a newer version is left exactly as it is: there is no downgrade.
    if (version < schemaVersion) {
        try {
            // Creation or upgrade and the version bump commit together, so a failed step leaves
            // the file at its old version.
            Transaktion t(db, Transaktion::Art::Exklusiv);
            if (version == 0)
                _erstelle(db);
            else
                _aktualisiereSchema(db, version);
            Sql::ausfuehren(db, u"PRAGMA user_version = %1"_s.arg(schemaVersion));
            t.commit();
        } catch (const Fehler &f) {
            throw Aktualisierungsfehler(f.text(), f.ursache());
        }
    }
    // Only versions up to the current one get the indexes; a newer file stays exactly as found.
    if (version <= schemaVersion)
        _erstelleIndizes(db);
}

void Repo::_schliesseDb()
{
    if (m_verbindung.isEmpty())
        return;
    // Before the file may be swapped or deleted: no worker may hold it open then.
    _schliesseLeser();
    // Stops the stock observer before the handle it watches is closed.
    BestandKopie::store().beobachte(nullptr);
    {
        // Scoped so that this handle is released before removeDatabase.
        QSqlDatabase db = QSqlDatabase::database(m_verbindung, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_verbindung);
    m_verbindung.clear();
}

void Repo::setzeDemoModus(bool an)
{
    if (an == m_demoModus)
        return;
    // Remembered so that a failed switch can put the marker file back as it was.
    const bool markerVorher = QFile::exists(_demoMarker());
    _schliesseDb();
    try {
        if (an) {
            QFile marker(_demoMarker());
            if (!marker.open(QIODevice::WriteOnly))
                throw Fehler(u"Die Datei „demo_aktiv“ konnte nicht angelegt werden: "_s + Datei::fehlerText(marker));
            marker.close();
        } else if (QFile::exists(_demoMarker()) && !QFile::remove(_demoMarker())) {
            throw Fehler(u"Die Datei „demo_aktiv“ konnte nicht gelöscht werden."_s);
        }
        m_demoModus = an;
        _oeffneDb();
    } catch (...) {
        // Back to the state before the switch, so the store is never left without a connection.
        m_demoModus = !an;
        // Puts the marker back to its earlier state: recreated if the switch removed it, deleted
        // if the switch created it.
        if (markerVorher && !QFile::exists(_demoMarker())) {
            QFile marker(_demoMarker());
            if (marker.open(QIODevice::WriteOnly))
                marker.close();
        } else if (!markerVorher && QFile::exists(_demoMarker())) {
            QFile::remove(_demoMarker());
        }
        // If this reopen also throws, that error replaces the original one.
        if (m_verbindung.isEmpty())
            _oeffneDb();
        throw;
    }
    if (an) {
        try {
            _demoFuellen();
        } catch (...) {
            // The switch stands; the next start fills again into the still empty demo database.
            _benachrichtige();
            throw;
        }
    }
    _benachrichtige();
}

void Repo::allesLoeschen()
{
    // In demo mode only the images the demo database names go; the regular data keeps its images.
    const QStringList demoBilder = m_demoModus ? _bildNamen(_d()) : QStringList();

    // The file can only be removed once no connection or reader holds it.
    _schliesseDb();
    const QString dbPfad = _dbPfad();
    // When the file cannot be removed, the old data reopen before the error is thrown.
    if (QFile::exists(dbPfad) && !QFile::remove(dbPfad)) {
        _oeffneDb();
        throw Fehler(u"Die Datenbank konnte nicht gelöscht werden: "_s + dbPfad);
    }
    // A leftover rollback journal would otherwise be replayed into the next file; a failure here
    // is ignored.
    QFile::remove(dbPfad + u"-journal"_s);

    try {
        if (m_demoModus) {
            for (const QString &name : std::as_const(demoBilder))
                _loescheBild(name);
        } else {
            QDir bilder(bilderPfad());
            if (bilder.exists() && !bilder.removeRecursively())
                throw Fehler(u"Der Bilder-Ordner konnte nicht geleert werden."_s);
        }
        // The image folder is recreated in both modes, since later writes expect it to exist.
        if (!QDir().mkpath(bilderPfad()))
            throw Fehler(u"Der Bilder-Ordner konnte nicht angelegt werden: "_s + bilderPfad());
        _oeffneDb();
    } catch (...) {
        if (m_verbindung.isEmpty()) {
            // This reopen's own error is swallowed so the original one reaches the caller; the
            // store may then stay closed.
            try {
                _oeffneDb();
            } catch (...) {
            }
        }
        throw;
    }
    _benachrichtige();
}

QStringList Repo::_bildNamen(const QSqlDatabase &db)
{
    // UNION also drops duplicates, so a name used by several rows is listed once.
    const QString sql = u"SELECT bild_datei FROM teile WHERE bild_datei IS NOT NULL"
                        u" UNION SELECT datei FROM baustellen_fotos"
                        u" UNION SELECT unterschrift_datei FROM abnahmen"
                        u" UNION SELECT beleg_datei FROM ausgaben WHERE beleg_datei IS NOT NULL"
                        u" UNION SELECT wert FROM einstellungen WHERE schluessel = 'firma_logo'"_s;
    QSqlQuery q = Sql::ausfuehren(db, sql);
    QStringList namen;
    while (q.next())
        namen << q.value(0).toString();
    return namen;
}

void Repo::_loescheBild(const std::optional<QString> &name)
{
    const std::optional<QString> pfad = bildVollpfad(name);
    if (!pfad || !QFile::exists(*pfad))
        return;
    QFile datei(*pfad);
    if (!datei.remove())
        throw Fehler(u"Das Bild konnte nicht gelöscht werden: "_s + Datei::fehlerText(datei));
}

void Repo::_loescheZeile(const QString &tabelle, qint64 id)
{
    Sql::ausfuehren(_d(), u"DELETE FROM "_s + tabelle + u" WHERE id = ?"_s, {id});
}

void Repo::_aktualisiere(const QString &tabelle, const QList<std::pair<QString, QVariant>> &werte, qint64 id)
{
    _aktualisiere(_d(), tabelle, werte, id);
}

void Repo::_aktualisiere(const QSqlDatabase &db, const QString &tabelle,
                         const QList<std::pair<QString, QVariant>> &werte, qint64 id)
{
    // With no columns there is no valid SET clause to build.
    if (werte.isEmpty())
        throw Fehler(u"Empty values"_s);
    QStringList teile;
    QVariantList args;
    for (const auto &[spalte, wert] : werte) {
        // Null values are written into the text and not bound: {("notiz", null), ("preis", 5)}
        // gives "SET notiz = NULL, preis = ? WHERE id = ?" with arguments {5, id}.
        if (wert.isNull() || !wert.isValid()) {
            teile << spalte + u" = NULL"_s;
        } else {
            teile << spalte + u" = ?"_s;
            args << wert;
        }
    }
    // Bound last to match the final placeholder in the WHERE clause.
    args << id;
    Sql::ausfuehren(db, u"UPDATE "_s + tabelle + u" SET "_s + teile.join(u", "_s) + u" WHERE id = ?"_s, args);
}

qint64 Repo::_speichereZeile(const QString &tabelle, const QVariantMap &zeile, const std::optional<qint64> &id)
{
    if (!id)
        return Sql::einfuegen(_d(), tabelle, zeile);
    QList<std::pair<QString, QVariant>> werte;
    // The id column is left out, so an update never rewrites the key.
    for (auto it = zeile.cbegin(); it != zeile.cend(); ++it)
        if (it.key() != u"id"_s)
            werte.append({it.key(), it.value()});
    _aktualisiere(tabelle, werte, *id);
    return *id;
}
