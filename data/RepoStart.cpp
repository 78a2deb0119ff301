// The store's start: the documents folder is taken for this program alone, whatever a restore or a backup
// that was cut off left there is put right, and only then does the database open.

#include "Repo.h"

#include "Fehler.h"
#include "KeineDatenbank.h"
#include "Plattform.h"
#include "Sperre.h"
#include "Tausch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

Repo::Repo() = default;
Repo::~Repo() = default;

void Repo::init(OhneDatenbank ohne)
{
    _schliesseDb();
    Plattform::behalteFreienSpeicher();
    const QString dokumente = Plattform::dokumentePfad();
    if (!QDir().mkpath(dokumente))
        throw Fehler(u"Der Dokumente-Ordner konnte nicht angelegt werden: "_s + QDir::toNativeSeparators(dokumente));
    _sperre(dokumente);
    m_docsPfad = dokumente;
    _raeumeAuf();
    m_demoModus = QFile::exists(_demoMarker());
    if (!QDir().mkpath(bilderPfad()))
        throw Fehler(u"Der Bilder-Ordner konnte nicht angelegt werden: "_s + QDir::toNativeSeparators(bilderPfad()));
    const QString db = _dbPfad();
    if (ohne == OhneDatenbank::Fragen && !m_demoModus)
        _pruefeVorhanden(db);
    // As the user writes paths, whichever way the folder was named.
    const QString dbText = QDir::toNativeSeparators(db);
    try {
        _oeffneDb();
    } catch (const Aktualisierungsfehler &f) {
        // The upgrade's transaction was rolled back. A file whose tables a step cannot take will not get
        // better by itself; a full disk or another program's lock will.
        const QString text = u"Die Datenbank „%1“ lässt sich nicht auf den Stand dieses Programms bringen: %2 Die "
                             u"Datei bleibt unverändert."_s.arg(dbText, f.text());
        const bool bleibt = f.ursache() == Ursache::Unbekannt || f.ursache() == Ursache::Beschaedigt;
        throw Fehler(bleibt ? _mitSicherung(text) : text, f.ursache());
    } catch (const Fehler &f) {
        if (f.ursache() == Ursache::Beschaedigt)
            throw Fehler(_mitSicherung(u"Die Datenbank „%1“ lässt sich nicht öffnen: %2 Die Datei bleibt "
                                       u"unverändert."_s.arg(dbText, f.text())),
                         Ursache::Beschaedigt);
        throw Fehler(u"Die Datenbank „%1“ lässt sich nicht öffnen: %2"_s.arg(dbText, f.text()), f.ursache());
    }
    _nimmUnfertigeZurueck();
    if (m_demoModus)
        _demoFuellen();
}

void Repo::initAusSicherung(const QString &archiv)
{
    init(OhneDatenbank::NeuAnlegen);
    try {
        importiereBackupDatei(archiv);
    } catch (...) {
        const QString db = _dbPfad();
        _schliesseDb();
        QFile::remove(db);
        QFile::remove(db + u"-journal"_s);
        throw;
    }
}

void Repo::_pruefeVorhanden(const QString &db) const
{
    const QFileInfo datei(db);
    if (datei.exists() && (datei.size() > 0 || !datei.isFile()))
        return;
    // A new installation has neither: a new database is what it needs. A lost one would otherwise be replaced
    // by an empty one without a word, and the automatic backups would go on from that.
    const QString ordner = Plattform::pfad(m_docsPfad, u"backups"_s);
    const QStringList sicherungen = _sicherungen(ordner);
    const bool bilder = !QDir(bilderPfad()).entryList(QDir::Files | QDir::Hidden).isEmpty();
    if (sicherungen.isEmpty() && !bilder)
        return;
    const QString was = !sicherungen.isEmpty() && bilder ? u"automatische Sicherungen und Bilder"_s
                        : bilder                          ? u"Bilder"_s
                                                          : u"automatische Sicherungen"_s;
    QString text = (datei.exists() ? u"Die Datenbank „%1“ ist leer (0 Bytes)"_s : u"Die Datenbank „%1“ fehlt"_s)
                       .arg(QDir::toNativeSeparators(db))
                   + u", im Dokumente-Ordner liegen aber %1: Hier gab es schon Daten."_s.arg(was);
    if (sicherungen.isEmpty())
        text += u"\n\nIm Ordner „%1“ liegt keine automatische Sicherung."_s.arg(QDir::toNativeSeparators(ordner));
    else
        text += u"\n\nDie neueste automatische Sicherung ist „%1“."_s.arg(QDir::toNativeSeparators(sicherungen.last()));
    throw KeineDatenbank(text, sicherungen.isEmpty() ? QString() : QDir::toNativeSeparators(sicherungen.last()));
}

void Repo::schliesse()
{
    _schliesseDb();
    m_sperre.reset();
}

void Repo::_sperre(const QString &dokumente)
{
    if (m_sperre && m_sperre->ordner() == dokumente)
        return;
    m_sperre.reset();
    m_sperre = std::make_unique<Sperre>(dokumente);
}

void Repo::_raeumeAuf()
{
    Tausch::raeumeAuf(m_docsPfad);
    // Made only while a dead program's lock is taken over; with the lock held, one found is a start's that was
    // killed doing so.
    QFile::remove(Plattform::pfad(m_docsPfad, u"korvi_laeuft.rmlock"_s));

    // libzip writes an archive under a name of its own beside the target and renames it when done; an
    // automatic backup waits under ".teil" until it is whole, copied there (from another disk) under a name
    // of Qt's own where the system has no unnamed files; a transfer's body waits until it is restored.
    static const QRegularExpression reste(u"^(korvi_backup_.+\\.zip\\."
                                          u"([A-Za-z0-9]{6}|[0-9a-f]{8}|teil(\\.[A-Za-z0-9]{6})?)"
                                          u"|korvi_empfang_[A-Za-z0-9]{6}\\.zip)$"_s);
    const QStringList ordner = {Plattform::tempPfad(), Plattform::pfad(m_docsPfad, u"backups"_s)};
    for (const QString &o : ordner) {
        const QDir dir(o);
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (reste.match(name).hasMatch())
                QFile::remove(dir.filePath(name));
    }
}

QString Repo::_mitSicherung(const QString &text) const
{
    const QString ordner = Plattform::pfad(m_docsPfad, u"backups"_s);
    const QStringList sicherungen = _sicherungen(ordner);
    if (sicherungen.isEmpty())
        return text + u"\n\nIm Ordner „%1“ liegt keine automatische Sicherung."_s.arg(QDir::toNativeSeparators(ordner));
    return text
           + u"\n\nDie neueste automatische Sicherung ist „%1“. Um sie einzuspielen: „%2“ an einen anderen Ort "
             u"verschieben und Varlonde neu starten: Der Start bietet dann an, diese Sicherung einzuspielen."_s
                 .arg(QDir::toNativeSeparators(sicherungen.last()), QFileInfo(_dbPfad()).fileName());
}
