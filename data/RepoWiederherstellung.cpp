// A restore from a backup archive, in two steps. The archive is taken apart into a staging folder beside the
// live files and checked there, on any thread, while the store goes on; then, on the store's thread and in a
// moment, the live database and image folder are swapped for the new ones (Tausch), by renames that are
// undone if any step fails or the program is cut off, so the store is never left with a broken or
// half-replaced data set.

#include "Repo.h"

#include "Datei.h"
#include "EigeneVerbindung.h"
#include "Fehler.h"
#include "Fotogrenze.h"
#include "Nummern.h"
#include "Plattform.h"
#include "Sicherungsfehler.h"
#include "Sql.h"
#include "Tausch.h"
#include "ZipLeser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <future>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// A restore must fit on the disk of the documents folder: every file takes whole blocks and one more for
// its entry, and some room stays for the reopened database.
constexpr quint64 plattenBlock = 4096;
constexpr qint64 platzReserve = 64ll * 1024 * 1024;
constexpr quint64 groessterWert = std::numeric_limits<quint64>::max();
// How long the swap waits for another program to finish with the live database.
constexpr int sperreWartenMs = 500;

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

QString groessenText(quint64 bytes)
{
    const qint64 zahl = qint64(qMin<quint64>(bytes, std::numeric_limits<qint64>::max()));
    return QLocale(QLocale::German).formattedDataSize(zahl, 1, QLocale::DataSizeTraditionalFormat);
}

quint64 summe(quint64 a, quint64 b) { return a > groessterWert - b ? groessterWert : a + b; }

// What the entries take on the disk, by the archive's own figures (which unpacking holds it to).
quint64 belegt(quint64 groesse)
{
    const quint64 bloecke = groesse / plattenBlock + (groesse % plattenBlock != 0) + 1;
    return bloecke > groessterWert / plattenBlock ? groessterWert : bloecke * plattenBlock;
}

// No fixed limit on entries or size, so every archive the store writes restores; what is unpacked must fit
// beside the live files.
void pruefePlatz(quint64 bedarf, const QString &ordner)
{
    const quint64 frei = quint64(qMax<qint64>(0, Plattform::freierPlatz(ordner)));
    if (summe(bedarf, platzReserve) > frei)
        throw Fehler(u"Für die Wiederherstellung ist zu wenig Platz: Die Sicherung braucht entpackt %1 und dazu %2 "
                     u"Reserve für die Datenbank, auf dem Laufwerk des Dokumentenordners sind nur %3 frei."_s
                         .arg(groessenText(bedarf), groessenText(platzReserve), groessenText(frei)),
                     Ursache::Voll);
}

// The share done, heard at most every half percent: a caller on another thread posts each one on.
class Anteil
{
public:
    Anteil(const std::function<void(double)> &hoerer, quint64 gesamt)
        : m_hoerer(hoerer), m_gesamt(qMax<quint64>(1, gesamt))
    {
    }

    void weiter(quint64 erledigt)
    {
        if (!m_hoerer)
            return;
        const double anteil = qMin(1.0, double(erledigt) / double(m_gesamt));
        if (anteil >= m_gemeldet + 0.005 || (anteil >= 1 && m_gemeldet < 1)) {
            m_gemeldet = anteil;
            m_hoerer(anteil);
        }
    }

private:
    const std::function<void(double)> &m_hoerer;
    quint64 m_gesamt;
    double m_gemeldet = 0;
};

// The archive's highest numbers; one that this program never issues refuses it.
QMap<QString, qint64> nummernDerSicherung(const QString &pfad)
{
    const EigeneVerbindung v(pfad, EigeneVerbindung::Art::Lesen, 0);
    return Nummern::pruefeSicherung(v.db());
}

std::atomic<bool> &vorbereitet()
{
    static std::atomic<bool> laeuft = false;
    return laeuft;
}

} // namespace

// The new data waiting in their staging folder, checked and on the disk, for the swap.
class Repo::Wiederherstellung
{
public:
    Wiederherstellung(const QString &dokumente, const QString &dbName, bool demo)
        : dokumente(dokumente), dbName(dbName), demo(demo),
          stufe(std::make_unique<QTemporaryDir>(Plattform::pfad(dokumente, Tausch::stufenMuster))),
          tausch(dokumente, stufe->path(), dbName)
    {
    }
    ~Wiederherstellung() { vorbereitet() = false; }

    const QString dokumente;
    const QString dbName;
    const bool demo;
    std::unique_ptr<QTemporaryDir> stufe;
    Tausch tausch;
    QMap<QString, qint64> nummern;
};

void Repo::setzeTauschHaken(std::function<void(int schritt)> haken)
{
    tauschHaken() = std::move(haken);
}

void Repo::importiereBackup(const QByteArray &archiv)
{
    if (m_docsPfad.isEmpty())
        throw Fehler(u"Die Datenbank ist nicht geöffnet."_s);
    // libzip reads entries from memory through extra copies, several times slower than from a file; the
    // bytes are written beside the live files first and read from there.
    QTemporaryFile datei(Plattform::pfad(m_docsPfad, u"korvi_wiederherstellung_XXXXXX.zip"_s));
    if (!datei.open() || datei.write(archiv) != archiv.size() || !datei.flush())
        throw Fehler(u"Die Sicherung konnte nicht zwischengespeichert werden: "_s + Datei::fehlerText(datei),
                     Fehlerursache::ausDatei(datei));
    datei.close();
    importiereBackupDatei(datei.fileName());
}

void Repo::importiereBackupDatei(const QString &pfad)
{
    spieleEin(bereiteWiederherstellungVor(pfad));
}

std::shared_ptr<Repo::Wiederherstellung>
Repo::bereiteWiederherstellungVor(const QString &archivPfad, const std::function<void(double)> &fortschritt)
{
    const QString dokumente = m_docsPfad;
    if (dokumente.isEmpty())
        throw Fehler(u"Die Datenbank ist nicht geöffnet."_s);
    if (vorbereitet().exchange(true))
        throw Fehler(u"Es wird bereits eine Sicherung eingespielt."_s);
    const bool demo = m_demoModus;
    auto w = std::make_shared<Wiederherstellung>(dokumente, QFileInfo(_dbPfad()).fileName(), demo);
    const QTemporaryDir &stufe = *w->stufe;
    if (!stufe.isValid())
        throw Fehler(u"Der Ordner für die Wiederherstellung konnte nicht angelegt werden: "_s
                     + Fehlerursache::systemText(stufe.errorString()));
    Tausch &tausch = w->tausch;
    const QString neuDb = tausch.neueDb();
    const QString neuBilder = tausch.neueBilder();
    if (!QDir().mkpath(neuBilder) || !QDir().mkpath(tausch.alt()))
        throw Fehler(u"Der Ordner für die Wiederherstellung konnte nicht angelegt werden: "_s + stufe.path());

    // Everything is taken out and checked before the live files are touched.
    try {
        const ZipLeser archiv = ZipLeser::ausDatei(archivPfad);
        const qint64 anzahl = archiv.anzahl();
        const std::optional<qint64> dbIndex = archiv.finde(u"korvi.db"_s);
        if (!dbIndex)
            keineGueltigeSicherung(u"\"korvi.db\" fehlt in der ZIP-Datei."_s);
        quint64 bedarf = belegt(archiv.groesse(*dbIndex));
        for (qint64 i = 0; i < anzahl; ++i) {
            const std::optional<QString> basis = bildZiel(archiv.name(i));
            if (!basis)
                continue;
            if (nameZuLang(*basis))
                keineGueltigeSicherung(u"Der Name des Eintrags „%1“ ist zu lang."_s.arg(kurzerName(archiv.name(i))));
            // A few bytes of an archive can unpack to gigabytes; no image of the program comes near this.
            if (archiv.groesse(i) > quint64(Fotogrenze::bytes))
                keineGueltigeSicherung(u"Das Bild „%1“ ist entpackt größer als %2 MB; so groß ist kein Bild dieses "
                                       u"Programms."_s.arg(kurzerName(*basis)).arg(Fotogrenze::bytes / (1024 * 1024)));
            bedarf = summe(bedarf, belegt(archiv.groesse(i)));
        }
        pruefePlatz(bedarf, dokumente);

        Anteil anteil(fortschritt, bedarf);
        // On the disk with the images, before the swap (Tausch::beginne).
        entpackeNach(archiv, *dbIndex, neuDb, false);
        quint64 erledigt = belegt(archiv.groesse(*dbIndex));
        anteil.weiter(erledigt);
        // The database is checked while the images are unpacked: for a large store the check takes longer.
        // Should unpacking fail, the check is waited for before its folder goes.
        std::future<void> pruefung = std::async(std::launch::async, [neuDb] { _pruefeSicherung(neuDb); });

        // Entry names are outside input: only a bare base name under "bilder/" is written, into the
        // staging image folder; of two entries with the same base name the later one wins.
        for (qint64 i = 0; i < anzahl; ++i) {
            const std::optional<QString> basis = bildZiel(archiv.name(i));
            if (!basis)
                continue;
            entpackeNach(archiv, i, Plattform::pfad(neuBilder, *basis), false);
            erledigt = summe(erledigt, belegt(archiv.groesse(i)));
            anteil.weiter(erledigt);
        }
        pruefung.get();
        w->nummern = nummernDerSicherung(neuDb);
    } catch (const ZipFehler &f) {
        keineGueltigeSicherung(f.text());
    }

    // The regular database's images share the folder with the demo data and are not the archive's to drop.
    const QString regulaer = Plattform::pfad(dokumente, u"korvi.db"_s);
    if (demo && QFile::exists(regulaer)) {
        QStringList behalten;
        try {
            EigeneVerbindung v(regulaer, EigeneVerbindung::Art::Lesen);
            behalten = _bildNamen(v.db());
        } catch (const Fehler &) {
            // Unreadable: rather keep every image than lose one that it names.
            behalten = QDir(bilderPfad()).entryList(QDir::Files | QDir::Hidden, QDir::NoSort);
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
    tausch.beginne();
    return w;
}

namespace {

// Whether the file can be read now, asked without waiting: the store's own open would wait seconds for a lock.
bool lesbarOhneWarten(const QString &pfad)
{
    try {
        EigeneVerbindung v(pfad, EigeneVerbindung::Art::Lesen, 0);
        Sql::wert(v.db(), u"SELECT count(*) FROM sqlite_master"_s);
        return true;
    } catch (const Fehler &) {
        return false;
    }
}

constexpr int wiederOeffnenMs = 1000;

} // namespace

void Repo::_oeffneNachSperre()
{
    const QString pfad = _dbPfad();
    if (!m_verbindung.isEmpty() || m_docsPfad.isEmpty())
        return;
    if (lesbarOhneWarten(pfad)) {
        try {
            _oeffneDb();
            return;
        } catch (const Fehler &) {
        }
    }
    // Tried again on this thread until the file is free; a store closed or reopened meanwhile ends that.
    QTimer::singleShot(wiederOeffnenMs, this, [this, pfad] {
        if (!m_verbindung.isEmpty() || m_docsPfad.isEmpty() || pfad != _dbPfad())
            return;
        _oeffneNachSperre();
        if (!m_verbindung.isEmpty())
            _benachrichtige();
    });
}

void Repo::spieleEin(std::shared_ptr<Wiederherstellung> w, bool aufraeumenImHintergrund)
{
    if (!w)
        throw Fehler(u"Es ist keine Sicherung zum Einspielen vorbereitet."_s);
    const QString live = _dbPfad();
    // Made for another folder or the other mode, the new data would replace the wrong database.
    if (w->dokumente != m_docsPfad || w->demo != m_demoModus || w->dbName != QFileInfo(live).fileName())
        throw Fehler(u"Die Sicherung wurde für einen anderen Datenbestand vorbereitet; bitte erneut einspielen."_s);
    Tausch &tausch = w->tausch;
    QTemporaryDir &stufe = *w->stufe;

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

    // Numbers issued after the archive was made are held by customers: the restored data counts on from
    // the highest ever issued here, by the live database and the file beside it. A live file too damaged to
    // read them is what the restore replaces.
    m_nummernHinweis.clear();
    std::optional<QMap<QString, qint64>> vergeben = Nummern::ausDatei(live);
    try {
        const QMap<QString, qint64> inDb = Nummern::hoechste(_d());
        if (!inDb.isEmpty()) {
            QMap<QString, qint64> &h = vergeben ? *vergeben : vergeben.emplace();
            for (auto it = inDb.cbegin(); it != inDb.cend(); ++it)
                h[it.key()] = std::max(h.value(it.key()), it.value());
        }
    } catch (const Fehler &) {
    }
    _schliesseDb();
    // Another program amid a transaction on the live file would go on writing into the old one.
    try {
        if (QFile::exists(live)) {
            EigeneVerbindung v(live, EigeneVerbindung::Art::Schreiben, sperreWartenMs);
            Sql::ausfuehren(v.db(), u"BEGIN EXCLUSIVE"_s);
            Sql::ausfuehren(v.db(), u"ROLLBACK"_s);
        }
    } catch (const Fehler &f) {
        if (f.ursache() == Ursache::Gesperrt) {
            tausch.zuruecknehmen();
            _oeffneNachSperre();
            throw Fehler(u"Die Sicherung kann nicht eingespielt werden: "_s + f.text(), Ursache::Gesperrt);
        }
        // Whatever else is wrong with the old file, it is about to be replaced.
    }
    try {
        tausch.tausche(haken);
        _oeffneDb();
        Nummern::uebernimm(_d(), vergeben.value_or(QMap<QString, qint64>()));
        haken(5);
        tausch.bestaetige();
    } catch (const std::exception &e) {
        zurueck(QString::fromUtf8(e.what()));
    } catch (...) {
        zurueck(u"unbekannter Fehler"_s);
    }
    try {
        m_nummernHinweis = Nummern::hinweis(w->nummern, vergeben, naechsteRechnungsnummer());
    } catch (const Fehler &) {
        // A series used up says so when the next invoice asks for a number.
    }
    _benachrichtige();
    // Only now do the old database and images go, with the staging folder: for an archive of many images
    // that takes a while, which a window need not wait for. A start removes what is left of it.
    if (aufraeumenImHintergrund) {
        std::shared_ptr<QTemporaryDir> alt(std::move(w->stufe));
        QThreadPool::globalInstance()->start([alt] { alt->remove(); });
    }
}
