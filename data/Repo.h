#pragma once

#include "Firma.h"
#include "Teil.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <utility>

class ZipLeser;

// The one data store of the system. Every screen and every document reads and writes stored data only
// through it; each successful write emits geaendert() once, after its statements completed.
// Operations throw Fehler with a German message (or the engine's text).
class Repo : public QObject
{
    Q_OBJECT

public:
    static Repo &i();

    // ---- Lifecycle ---------------------------------------------------------------------------------
    void init();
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

    // ---- Settings and firm profile -----------------------------------------------------------------
    QString einstellung(const QString &schluessel);
    void setzeEinstellung(const QString &schluessel, const QString &wert);
    Firma firma();
    void speichereFirma(const Firma &firma);

    // ---- Parts -------------------------------------------------------------------------------------
    QList<TeilMitBestand> teileMitBestand(const std::optional<QString> &kategorie = std::nullopt,
                                          const std::optional<QString> &suche = std::nullopt);
    std::optional<TeilMitBestand> teilMitBestand(qint64 teilId);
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
    // Keeps the last seven archives in the folder "backups", at most one new one per 24 hours. Never throws.
    void autoBackup() noexcept;
    // Test hook: called after each step of a restore's swap (1 to 5); a throw there must roll it back.
    static void setzeTauschHaken(std::function<void(int schritt)> haken);

signals:
    void geaendert();

private:
    Repo() = default;

    // The open connection; throws when there is none.
    QSqlDatabase _d() const;
    QString _dbPfad() const;
    QString _demoMarker() const;
    QSqlDatabase _oeffneDb();
    void _schliesseDb();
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
    void _importiere(const ZipLeser &archiv);

    QString m_docsPfad;
    QString m_verbindung;
    bool m_demoModus = false;
};
