#pragma once

#include "Baustelle.h"
#include "Fehler.h"
#include "Bericht.h"
#include "Buchung.h"
#include "Doku.h"
#include "Firma.h"
#include "Kosten.h"
#include "Kunde.h"
#include "Mitarbeiter.h"
#include "Teil.h"
#include "Angebot.h"
#include "Ausgabe.h"
#include "GfStatistik.h"
#include "Termin.h"
#include "Wiedervorlage.h"

#include <QDate>
#include <QFuture>
#include <QHash>
#include <QMutex>
#include <QPromise>
#include <QSet>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QThreadPool>
#include <QVariantMap>
#include <QWaitCondition>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class Sperre;
namespace SchemaAbgleich {
struct Objekt;
}
namespace Inhaltspruefung {
struct Punkte;
}
struct sqlite3;

// The one data store of the system. Every screen and every document reads and writes stored data only
// through it; each successful write emits geaendert() once, after its statements completed.
// Operations throw Fehler with a German message (or the engine's text).
class Repo : public QObject
{
    Q_OBJECT

public:
    static Repo &i();

    // ---- Lifecycle ---------------------------------------------------------------------------------
    // Takes the documents folder for this program alone (LaeuftBereits while another one holds it), puts
    // right what a restore or backup cut off left there, and opens the database. A regular database that is
    // missing or empty (0 bytes) while automatic backups or images lie beside it throws KeineDatenbank, unless
    // a new one is asked for.
    enum class OhneDatenbank { Fragen, NeuAnlegen };
    void init(OhneDatenbank ohne = OhneDatenbank::Fragen);
    // init with a new database in place of the missing one, and the archive restored into it. On failure the new
    // database goes again, so that the next start asks as this one did.
    void initAusSicherung(const QString &archiv);
    // Closes the database and gives the documents folder up, for another program to open it; only init()
    // may follow.
    void schliesse();
    bool demoModus() const { return m_demoModus; }
    void setzeDemoModus(bool an);
    void allesLoeschen();

    QString dokumentePfad() const { return m_docsPfad; }
    QString bilderPfad() const;
    // Full path of a stored image; none for an empty name and for any name that is not a bare file name.
    std::optional<QString> bildVollpfad(const std::optional<QString> &name) const;
    static bool istBildName(const QString &name);

    // Local time as stored: 2026-12-15T09:30:00.123 (and three more digits when microseconds are set).
    static QString _jetzt();

    // ---- Reading off the UI thread -----------------------------------------------------------------
    // Runs `lesen` in one of the store's workers, on a read-only connection of that worker's own to the
    // open database file: a connection serves only the thread that opened it. Every query of the store
    // works inside `lesen`, a write fails. The connection is closed when `lesen` returns; closing the
    // store (a restore, the demo switch) stops a running one first. The future holds the result or the
    // error thrown. `vorrang`: ahead of the reads waiting without it.
    template <typename T>
    QFuture<T> imHintergrund(std::function<T()> lesen, bool vorrang = true);
    // Whether the calling thread is the one the store's own connection serves.
    bool aufEigenemThread() const;
    // Counts the openings of the database: a read cut off by closing the store is worth repeating once
    // this has moved on.
    int oeffnungen() const { return m_oeffnungen; }

    // ---- Settings and firm profile -----------------------------------------------------------------
    QString einstellung(const QString &schluessel);
    void setzeEinstellung(const QString &schluessel, const QString &wert);
    Firma firma();
    void speichereFirma(const Firma &firma);

    // ---- Parts -------------------------------------------------------------------------------------
    QList<TeilMitBestand> teileMitBestand(const std::optional<QString> &kategorie = std::nullopt,
                                          const std::optional<QString> &suche = std::nullopt);
    // The same selection as teileMitBestand, as positions in the kept whole list.
    Bestandsauswahl bestandsauswahl(const std::optional<QString> &kategorie = std::nullopt,
                                    const std::optional<QString> &suche = std::nullopt);
    std::optional<TeilMitBestand> teilMitBestand(qint64 teilId);
    // Makes the kept whole stock list ready for teileMitBestand and stats on this thread: at once when
    // it is up to date, else it is read whole in a worker and taken over here, provided nothing changed
    // meanwhile (then the next read makes it anew).
    QFuture<void> bereiteBestandVor();
    QList<TeilMitBestand> nachbestellen();
    qint64 speichereTeil(const Teil &teil);
    void setzeBestand(qint64 teilId, int bestand);
    void setzeTeilBild(const Teil &teil, const std::optional<QString> &datei);
    void loescheTeil(const Teil &teil);
    Stats stats();

    // ---- Standard catalogue ------------------------------------------------------------------------
    int seedNachruesten();
    int leereKatalog();

    // ---- Backup ------------------------------------------------------------------------------------
    // Writes the backup archive of the current data to the temporary folder and returns its path.
    QString erstelleBackup();
    // Replace the database of the current mode and the image folder by an archive's content, reopen
    // and notify. The archive is checked in full first; on any failure the old state is back in place.
    void importiereBackup(const QByteArray &archiv);
    void importiereBackupDatei(const QString &pfad);
    // The same in two steps, for a caller whose window keeps painting meanwhile. The archive is taken apart
    // and checked in full beside the live files, on any thread, while the store goes on (one restore at a
    // time; fortschritt hears the share done, 0 to 1, on that thread); throws Fehler, and nothing has changed.
    class Wiederherstellung;
    std::shared_ptr<Wiederherstellung> bereiteWiederherstellungVor(const QString &archivPfad,
                                                                  const std::function<void(double)> &fortschritt = {});
    // Then, on the store's thread and in a moment, the new data replace the old ones, the database reopens
    // and the listeners hear of it; on any failure the old data are back in place. Refused while another
    // program holds the database in a transaction. The old data go afterwards, in the background if asked.
    void spieleEin(std::shared_ptr<Wiederherstellung> wiederherstellung, bool aufraeumenImHintergrund = false);
    // What the last restore has to say about invoice and offer numbers issued after its archive was made;
    // empty when nothing.
    QString nummernHinweis() const { return m_nummernHinweis; }
    // Keeps the last seven archives in the folder "backups", at most one new one per 24 hours. Never throws.
    void autoBackup() noexcept;
    // Test hook: called after each step of a restore's swap (1 to 5); a throw there must roll it back.
    static void setzeTauschHaken(std::function<void(int schritt)> haken);

    // ---- Stock bookings ----------------------------------------------------------------------------
    // Units to a site (positive) or back (negative); 0 writes nothing and emits nothing.
    void buche(qint64 baustelleId, qint64 teilId, int menge);
    // One booking per part with a quantity, in the order given, in one transaction.
    void bucheMehrere(qint64 baustelleId, const QList<std::pair<qint64, int>> &mengen);
    void alleZurueckbuchen(qint64 baustelleId);
    // The parts whose bookings on the site do not add up to 0, in part order.
    QList<BaustellenTeil> teileAufBaustelle(qint64 baustelleId);
    QList<TeilOrt> teilAufBaustellen(qint64 teilId);
    // The 30 newest bookings, of one site and/or one part.
    QList<Buchung> buchungen(std::optional<qint64> baustelleId = std::nullopt,
                             std::optional<qint64> teilId = std::nullopt);

    // ---- Customers ---------------------------------------------------------------------------------
    // Ordered by name; a search matches name or free-text address only.
    QList<Kunde> kunden(const std::optional<QString> &suche = std::nullopt);
    std::optional<Kunde> kunde(qint64 id);
    qint64 speichereKunde(const Kunde &kunde);
    void loescheKunde(qint64 id);
    // Paid and open invoice amounts of the sites the customer has now.
    std::pair<double, double> kundenUmsatz(qint64 kundeId);
    QList<Baustelle> baustellenVonKunde(qint64 kundeId);

    // ---- Sites -------------------------------------------------------------------------------------
    // Active ("aktiv") or closed ("abgeschlossen") sites, newest first, with their figures.
    QList<BaustelleInfo> baustellenListe(bool aktiv);
    // The same sites with their customer's name, without their notes, creation time and figures (all 0): a
    // list of thousands reads the figures only of the sites it shows, through baustellenMitZahlen.
    QList<BaustelleInfo> baustellenOhneZahlen(bool aktiv);
    // The named sites with their figures, without notes and creation time; in no particular order, a deleted
    // one missing.
    QList<BaustelleInfo> baustellenMitZahlen(const QList<qint64> &ids);
    // With kunde_name and teile; std and offen stay 0.
    std::optional<BaustelleInfo> baustelleInfo(qint64 id);
    qint64 speichereBaustelle(const Baustelle &baustelle);
    void setzeBaustellenStatus(qint64 id, const QString &status);
    // Books tools back to the warehouse, writes consumables off and closes the site, in one transaction.
    void baustelleAbschliessen(qint64 id);
    // Deletes the site with everything that belongs to it, and then the images of its photos and signatures.
    void loescheBaustelle(qint64 id);

    // ---- Invoices, reports and receivables ---------------------------------------------------------
    QList<Bericht> berichte(qint64 baustelleId);
    // Stores the record as a new row (its id is ignored) and returns the new id.
    qint64 speichereBericht(const Bericht &bericht);
    // Stores an invoice or progress invoice under the next number of the year's series, taken in the
    // same transaction, with the VAT rate it charges (percent, not above 0 for none) when given; returns
    // the record as stored, with its id and nummer. A final invoice settles the open progress invoices
    // `verrechnet` in the same step: they become "verrechnet", at the final invoice's time, and leave the
    // open receivables (throws, storing nothing, when one of them is no longer open).
    Bericht speichereRechnung(const Bericht &bericht, std::optional<double> ustSatz = std::nullopt,
                              const QList<qint64> &verrechnet = {});
    // The VAT rate an invoice charged, as stored with it; none for invoices stored without one.
    std::optional<double> ustSatzDerRechnung(const QString &nummer);
    // Takes a stored report back, as a document that failed after its row was stored needs; its number
    // is then given again, and the progress invoices a final invoice settled are open again.
    void loescheBericht(qint64 id);
    // The site's newest interim report.
    std::optional<Bericht> letzterBericht(qint64 baustelleId);
    double summeAbschlaege(qint64 baustelleId);
    // The number the next invoice of this year would get ("RE-2026-004"); for display only.
    QString naechsteRechnungsnummer();
    // Newest first; with `hoechstens` only that many of them, with `nach` only those after the one of that
    // date and id (the last of a page read before).
    QList<BerichtInfo> forderungen(bool nurOffen = false, std::optional<int> hoechstens = std::nullopt,
                                   const std::optional<std::pair<QString, qint64>> &nach = std::nullopt);
    double offenerBetragGesamt();
    void setzeBezahlt(qint64 id, bool bezahlt);
    // An invoice stored by speichereRechnung counts as being made until this is called once its files are
    // written; the next start takes back one it finds unfinished. Throws when that cannot be recorded.
    void rechnungFertig(qint64 id);

    // ---- Site costs --------------------------------------------------------------------------------
    BaustellenKosten baustellenKosten(qint64 baustelleId);
    QList<MaterialPosten> materialVerbrauch(qint64 baustelleId);
    QList<StundenSumme> stundenJeMitarbeiter(qint64 baustelleId);
    // Internal expenses and trips booked to the site; they never go on an invoice.
    double ausgabenBaustelle(qint64 baustelleId);
    // The first and the last day of the work recorded for the site (hours, bookings, acceptances); none
    // when nothing is recorded.
    std::optional<std::pair<QDate, QDate>> leistungszeitraum(qint64 baustelleId);

    // ---- Staff and working hours -------------------------------------------------------------------
    QList<Mitarbeiter> mitarbeiterListe(bool nurAktive = false);
    std::optional<Mitarbeiter> mitarbeiter(qint64 id);
    qint64 speichereMitarbeiter(const Mitarbeiter &mitarbeiter);
    void loescheMitarbeiter(qint64 id);
    // The newest entries (by day, then as recorded), of one site and/or one employee.
    QList<StundenEintrag> stundenListe(int limit, std::optional<qint64> baustelleId = std::nullopt,
                                       std::optional<qint64> mitarbeiterId = std::nullopt);
    // Hours that come out at 0 or less are dropped without a word and emit nothing.
    void erfasseStunden(const StundenErfassung &erfassung);
    double stundenSummeMonat(qint64 mitarbeiterId, const QDate &datum);
    void loescheStunden(qint64 id);
    // The employee's outlays not yet refunded.
    double offeneAuslagen(qint64 mitarbeiterId);

    // ---- Site documentation ------------------------------------------------------------------------
    QList<Abnahme> abnahmen(qint64 baustelleId);
    qint64 speichereAbnahme(const Abnahme &abnahme);
    // Deletes the row, then its signature image.
    void loescheAbnahme(const Abnahme &abnahme);
    QList<BaustellenFoto> baustellenFotos(qint64 baustelleId);
    qint64 speichereBaustellenFoto(const BaustellenFoto &foto);
    // Deletes the row, then its image.
    void loescheBaustellenFoto(const BaustellenFoto &foto);
    // Newest saved first.
    QList<Skizze> skizzen(qint64 baustelleId);
    qint64 speichereSkizze(const Skizze &skizze);

    // ---- Offers ------------------------------------------------------------------------------------
    // Newest first, each with its customer's name and its net sum; with `hoechstens` only that many of them,
    // with `nach` only those after the one of that date and id (the last of a page read before).
    QList<AngebotInfo> angeboteListe(std::optional<int> hoechstens = std::nullopt,
                                     const std::optional<std::pair<QString, qint64>> &nach = std::nullopt);
    std::optional<Angebot> angebot(qint64 id);
    // In item order.
    QList<AngebotPosten> angebotPosten(qint64 angebotId);
    // The items of every offer (with `nurVon` of those offers only) with their quantity and unit price only
    // (no texts): one query for a list that shows the offers' sums.
    AngebotPostenListe angebotMengenUndPreise(const std::optional<QList<qint64>> &nurVon = std::nullopt);
    // Stores the offer and replaces all its items by the given list, in one transaction; returns its id.
    qint64 speichereAngebot(const Angebot &angebot, const QList<AngebotPosten> &posten);
    void setzeAngebotStatus(qint64 id, const QString &status);
    void loescheAngebot(qint64 id);
    // The number after the year's highest stored one ("AN-2026-004"); not reserved.
    QString naechsteAngebotsnummer();
    // The offer's site: made as an active site, and the offer accepted, when it has none yet.
    qint64 angebotZuBaustelle(qint64 id);

    // ---- Business figures and follow-ups -----------------------------------------------------------
    GfStatistik gfStatistik();
    // The figures with the newest open receivables (at most `forderungen`) and the parts to re-order, as the
    // overview shows them: read side by side in the store's two workers, the stock's figures meanwhile here
    // from the kept stock list when that is up to date. Called on the store's thread, which hears the result.
    QFuture<GfUebersicht> gfUebersicht(int forderungen);
    // Payments, rework deadlines and offers to follow up, the urgent ones first.
    QList<Wiedervorlage> wiedervorlagen();
    // The same a page at a time: at most `hoechstens` from `ab` on, which is moved past them (to its end
    // when no more follow up).
    QList<Wiedervorlage> wiedervorlagen(int hoechstens, WiedervorlagenStelle &ab);

    // ---- Expenses and appointments -----------------------------------------------------------------
    // The newest expenses and trips.
    QList<AusgabeInfo> ausgabenListe(int limit = 300);
    // Stores the expense; a receipt photo it no longer names is deleted after the row was written.
    qint64 speichereAusgabe(const Ausgabe &ausgabe);
    // Deletes the row, then its receipt photo.
    void loescheAusgabe(const Ausgabe &ausgabe);
    // Expenses and trips of a year ("2026") or a month ("2026-03").
    double ausgabenSumme(const QString &datumPraefix);
    // Open before done, then by day and time of day; with `erledigteHoechstens` only that many done ones.
    QList<TerminInfo> termine(std::optional<int> erledigteHoechstens = std::nullopt);
    qint64 speichereTermin(const Termin &termin);
    void setzeTerminErledigt(qint64 id, bool erledigt);
    void loescheTermin(qint64 id);

    // ---- CSV exports -------------------------------------------------------------------------------
    // Each writes its file to the temporary folder and returns the path.
    QString erstelleAusgabenCsv();
    QString erstelleRechnungsjournalCsv();
    QString erstelleCsv();

signals:
    void geaendert();

private:
    Repo();
    ~Repo() override;

    // The open connection; throws when there is none.
    QSqlDatabase _d() const;
    QString _dbPfad() const;
    QString _demoMarker() const;
    QSqlDatabase _oeffneDb();
    // What every open does to a database before the store uses it: foreign keys on, a new file created, an
    // older one upgraded in one exclusive transaction (rolled back when a step fails, which then throws
    // Aktualisierungsfehler), the indexes in place. Also the reference of what a restore may bring.
    static void _bringeAufStand(const QSqlDatabase &db);
    class Aktualisierungsfehler : public Fehler
    {
    public:
        using Fehler::Fehler;
    };
    void _schliesseDb();
    // The workers' readers: opened on the file of the store's connection, stopped when it closes.
    void _oeffneLeser(const QString &pfad);
    void _schliesseLeser();
    void _starteImHintergrund(std::function<void()> aufgabe, bool vorrang);
    void _mitLeser(const std::function<void()> &lesen);
    // The reader connection of the calling worker while it runs a read; throws outside one.
    static QSqlDatabase _leser();
    void _sperre(const QString &dokumente);
    // Before the database opens: a restore left half done is rolled back, what killed backups and
    // restores left behind is removed.
    void _raeumeAuf();
    // Throws KeineDatenbank when the database file is missing or empty where backups or images show there
    // were data.
    void _pruefeVorhanden(const QString &db) const;
    // The start's message for a database it cannot use, with where the newest automatic backup lies.
    QString _mitSicherung(const QString &text) const;
    void _benachrichtige() { emit geaendert(); }

    void _loescheBild(const std::optional<QString> &name);
    // Every image file name that a database's rows name.
    static QStringList _bildNamen(const QSqlDatabase &db);
    void _loescheZeile(const QString &tabelle, qint64 id);
    // Sets the given columns by id; a null value is written as " = NULL". Refuses an empty list.
    void _aktualisiere(const QString &tabelle, const QList<std::pair<QString, QVariant>> &werte, qint64 id);
    static void _aktualisiere(const QSqlDatabase &db, const QString &tabelle,
                       const QList<std::pair<QString, QVariant>> &werte, qint64 id);

    // Schema
    static void _erstelle(const QSqlDatabase &db);
    static void _aktualisiereSchema(const QSqlDatabase &db, int version);
    static void _erstelleV2Tabellen(const QSqlDatabase &db);
    static void _erstelleV3Tabellen(const QSqlDatabase &db);
    static void _erstelleV4Tabellen(const QSqlDatabase &db);
    static void _erstelleV5Tabellen(const QSqlDatabase &db);
    static void _erweitereV6(const QSqlDatabase &db);
    static void _erweitereV7(const QSqlDatabase &db);
    static void _erstelleV8Tabellen(const QSqlDatabase &db);
    static void _erstelleV9Tabellen(const QSqlDatabase &db);
    static void _erweitereV10(const QSqlDatabase &db);
    static void _erstelleV11Tabellen(const QSqlDatabase &db);
    static void _katalogAuffuellen(const QSqlDatabase &db, bool neu);
    // Indexes the speed goals need; created at every open, so files of any version get them.
    static void _erstelleIndizes(const QSqlDatabase &db);

    // Settings
    QVariantMap _alleEinstellungen();
    void _setzeEinstellung(const QString &schluessel, const QString &wert);

    // Demo data: filled only into a database without customers.
    void _demoFuellen();

    // Backup
    static QString _stempel();
    // The archive of the database behind the connection (its file at dbPfad) and the image folder, at ziel.
    void _schreibeBackup(const QSqlDatabase &db, const QString &dbPfad, const QString &ziel) const;
    // A restored database, in its staging folder: brought up to the current version there, it must be one this
    // program could have written. Throws Fehler "Keine gültige Sicherung: …" naming what is not.
    static void _pruefeSicherung(const QString &pfad);
    // The objects of a database that this program creates.
    static const QList<SchemaAbgleich::Objekt> &_neuesSchema();
    // Its indexes and foreign keys, for the check of a restored database's rows.
    static const Inhaltspruefung::Punkte &_neuePunkte();
    // After a restore refused for another program's lock: the store opens again at once, or as soon as that
    // program lets go of the file, and its listeners hear of it then.
    void _oeffneNachSperre();
    // The automatic backups in the folder, oldest first.
    static QStringList _sicherungen(const QString &ordner);

    // Inserts the row when there is no id and returns the new id, else updates all its columns but id.
    qint64 _speichereZeile(const QString &tabelle, const QVariantMap &zeile, const std::optional<qint64> &id);

    // Bookings, sites and site documentation
    static void _fuegeBuchungEin(const QSqlDatabase &db, qint64 baustelleId, qint64 teilId, int menge,
                                 const QString &notiz, const QString &datum, bool verbrauch);
    // Images of rows already deleted: a file that cannot be deleted stays behind as a stray file.
    void _loescheBilderDanach(const QStringList &namen);

    // Office: the statement of the receivables, newest first; a moment as _jetzt writes it.
    // `nachStelle`: with two values to bind, the date and id the rows come after.
    static QString _forderungenSql(bool nurOffen, bool nachStelle = false);
    // Invoices being made: the marker beside the database, written before the row is committed, and at the
    // start every invoice still marked taken back.
    QString _unfertigMarker(qint64 id) const;
    void _merkeUnfertig(const Bericht &gespeichert);
    void _nimmUnfertigeZurueck();
    static QString _zeitText(qint64 mikrosekundenSeitEpoche);

    QString m_docsPfad;
    QString m_verbindung;
    int m_oeffnungen = 0;
    // Guards what the workers' readers share with this thread.
    QMutex m_leserSperre;
    QWaitCondition m_leserZu;
    QString m_leserPfad;  // empty while the store is closed
    QSet<::sqlite3 *> m_leserLaufend;
    int m_leserOffen = 0;
    std::unique_ptr<Sperre> m_sperre;
    bool m_demoModus = false;
    // The markers of the invoices being made, by id.
    QHash<qint64, QString> m_unfertig;
    QString m_nummernHinweis;
    // Last, so that it is destroyed first: its destructor waits for the reads still running.
    QThreadPool m_leserPool;
};

template <typename T>
QFuture<T> Repo::imHintergrund(std::function<T()> lesen, bool vorrang)
{
    auto versprechen = std::make_shared<QPromise<T>>();
    QFuture<T> zukunft = versprechen->future();
    versprechen->start();
    _starteImHintergrund(
        [this, versprechen, lesen = std::move(lesen)] {
            try {
                std::optional<T> wert;
                _mitLeser([&] { wert.emplace(lesen()); });
                versprechen->addResult(std::move(*wert));
            } catch (...) {
                versprechen->setException(std::current_exception());
            }
            versprechen->finish();
        },
        vorrang);
    return zukunft;
}
