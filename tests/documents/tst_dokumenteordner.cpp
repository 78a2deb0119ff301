// The documents folder as the platform names it, and a user whose name has umlauts and a blank in it: the
// store, its backups, the photos, the documents and the exports all live there, and the paths the program
// shows or hands on are written as the user's system writes them (on Windows with a drive letter and
// backslashes).

#include "Fehler.h"
#include "KeineDatenbank.h"
#include "Plattform.h"
#include "Rechnungen.h"
#include "Rechnungsfaelle.h"
#include "Repo.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "Zwischenbericht.h"
#include "ZipLeser.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QTest>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <knownfolders.h>
#include <shlobj.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

#ifdef Q_OS_WIN
// What Windows itself names as the user's documents folder.
QString bekannterDokumenteOrdner()
{
    PWSTR pfad = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_DONT_VERIFY, nullptr, &pfad)))
        return {};
    const QString text = QString::fromWCharArray(pfad);
    CoTaskMemFree(pfad);
    return text;
}

bool unterWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

// A value of the user's part of the registry, put back as it was when this goes.
class Registerwert
{
public:
    Registerwert(const wchar_t *schluessel, const wchar_t *name) : m_name(name)
    {
        if (RegOpenKeyExW(HKEY_CURRENT_USER, schluessel, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &m_schluessel) != ERROR_SUCCESS)
            m_schluessel = nullptr;
        else
            m_alt = lies(&m_art);
    }
    ~Registerwert()
    {
        if (!m_schluessel)
            return;
        if (m_alt)
            schreibe(*m_alt, m_art);
        else
            RegDeleteValueW(m_schluessel, m_name);
        RegCloseKey(m_schluessel);
    }
    Registerwert(const Registerwert &) = delete;
    Registerwert &operator=(const Registerwert &) = delete;

    bool schreibe(const QString &text, DWORD art)
    {
        const std::wstring w = text.toStdWString();
        return m_schluessel && RegSetValueExW(m_schluessel, m_name, 0, art, reinterpret_cast<const BYTE *>(w.c_str()),
                                              DWORD((w.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }

private:
    std::optional<QString> lies(DWORD *art) const
    {
        wchar_t text[MAX_PATH * 2];
        DWORD groesse = sizeof text;
        if (RegQueryValueExW(m_schluessel, m_name, nullptr, art, reinterpret_cast<BYTE *>(text), &groesse) != ERROR_SUCCESS)
            return std::nullopt;
        return QString::fromWCharArray(text, int(groesse / sizeof(wchar_t))).chopped(1);
    }

    HKEY m_schluessel = nullptr;
    const wchar_t *m_name;
    std::optional<QString> m_alt;
    DWORD m_art = REG_SZ;
};

// The user's documents folder moved elsewhere, as Windows keeps it for the user (and the copy of that it keeps
// for old programs), for as long as this lives. Only under Wine: on a real machine a test that is killed
// would leave the user's own folder moved.
class VerlegterDokumenteOrdner
{
public:
    explicit VerlegterDokumenteOrdner(const QString &ordner)
        : m_ok(m_benutzer.schreibe(ordner, REG_EXPAND_SZ))
    {
    }
    bool ok() const { return m_ok; }

private:
    Registerwert m_benutzer{LR"(Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders)", L"Personal"};
    Registerwert m_kopie{LR"(Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders)", L"Personal"};
    bool m_ok;
};
#endif

PdfDokument fertigerBericht(QFuture<PdfDokument> f)
{
    if (!QTest::qWaitFor([&] { return f.isFinished(); }, 60000))
        qFatal("report not finished");
    return f.result();
}

qsizetype bilderImPdf(const QString &datei) { return TestUmgebung::leseDatei(datei).count("/Subtype /Image"); }

QStringList eintraege(const QString &archiv)
{
    const ZipLeser zip = ZipLeser::ausDatei(archiv);
    QStringList namen;
    for (qint64 i = 0; i < zip.anzahl(); ++i)
        namen << zip.name(i);
    return namen;
}

// A path as the system writes it, all of it in its own separator.
bool ganzNativ(const QString &pfad) { return QDir::toNativeSeparators(pfad) == pfad; }

} // namespace

class TestDokumenteOrdner : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Repo::i().schliesse(); }

    // On Windows the known folder FOLDERID_Documents itself, no folder of the program's own below it, written
    // with the drive letter and backslashes.
    void vonDerPlattform()
    {
#ifdef Q_OS_WIN
        Plattform::setzeDokumentePfad({});
        const QString ordner = bekannterDokumenteOrdner();
        QVERIFY(!ordner.isEmpty());
        QCOMPARE(Plattform::dokumentePfad(), ordner);
        QVERIFY2(ordner.size() > 3 && ordner[1] == u':' && ordner[2] == u'\\', qPrintable(ordner));
#else
        QSKIP("Linux names its documents folder by XDG, not by a known folder of Windows");
#endif
    }

    // A Windows user "Jürgen Größ": under Wine the documents folder Windows names is moved to such a user's
    // folder, and the store opens there as the platform names it; elsewhere the folder is given to it.
    void benutzerMitUmlauten()
    {
        TestUmgebung u;
        // The store lets the folder go before the folder goes.
        const auto schliesse = qScopeGuard([] { Repo::i().schliesse(); });
        const QString benutzer = QFileInfo(u.dokumente()).path() + u"/Users/Jürgen Größ"_s;
        const QString dokumente = QDir::toNativeSeparators(benutzer + u"/Documents"_s);
        const QString temp = QDir::toNativeSeparators(benutzer + u"/AppData/Local/Temp"_s);
        QVERIFY(QDir().mkpath(dokumente));
        QVERIFY(QDir().mkpath(temp));
        Plattform::setzeTempPfad(temp);
#ifdef Q_OS_WIN
        std::optional<VerlegterDokumenteOrdner> verlegt;
        if (unterWine()) {
            verlegt.emplace(dokumente);
            QVERIFY(verlegt->ok());
            Plattform::setzeDokumentePfad({});
        } else {
            Plattform::setzeDokumentePfad(dokumente);
        }
        QVERIFY2(dokumente[1] == u':' && !dokumente.contains(u'/'), qPrintable(dokumente));
#else
        Plattform::setzeDokumentePfad(dokumente);
#endif
        QCOMPARE(Plattform::dokumentePfad(), dokumente);

        u.oeffneRepo();
        Repo &r = Repo::i();
        QCOMPARE(r.dokumentePfad(), dokumente);
        QVERIFY(QFileInfo::exists(dokumente + QDir::separator() + u"korvi.db"_s));
        QVERIFY(ganzNativ(r.bilderPfad()));
        QVERIFY(QFileInfo(r.bilderPfad()).isDir());

        Firma f = Faelle::firma();
        r.speichereFirma(f);
        const qint64 kunde = r.speichereKunde(Kunde{.name = u"Weiß Bau GmbH"_s, .strasse = u"Grüner Weg 1"_s,
                                                    .plz = u"80331"_s, .ort = u"München"_s});
        Baustelle b;
        b.name = u"Umbau Größ"_s;
        b.adresse = u"Grüner Weg 1, 80331 München"_s;
        b.kunde_id = kunde;
        const qint64 baustelle = r.speichereBaustelle(b);
        Teil t;
        t.kuerzel = u"GK-12"_s;
        t.name = u"Gipskartonplatte"_s;
        t.verbrauch = true;
        t.bestand = 100;
        t.preis_vk = 9;
        r.buche(baustelle, r.speichereTeil(t), 10);

        // A photo in the image folder goes into the report from there.
        QImage foto(800, 600, QImage::Format_RGB32);
        foto.fill(Qt::darkCyan);
        QVERIFY(foto.save(Plattform::pfad(r.bilderPfad(), u"baustelle_1.jpg"_s), "JPEG"));
        r.speichereBaustellenFoto(BaustellenFoto{.baustelle_id = baustelle, .datei = u"baustelle_1.jpg"_s,
                                                 .notiz = u"Küche vorher"_s, .datum = u"2026-03-01T08:00:00.000"_s});
        // Both reports go under the same name; the second replaces the first.
        const qsizetype ohneFotos = bilderImPdf(fertigerBericht(erstelleZwischenbericht(baustelle, false)).datei);
        const PdfDokument mitFotos = fertigerBericht(erstelleZwischenbericht(baustelle, true));
        QCOMPARE(bilderImPdf(mitFotos.datei), ohneFotos + 1);

        // The invoice and its e-invoice in the temporary folder, under paths the system writes as its own.
        const PdfDokument rechnung = erstelleRechnung(baustelle);
        for (const QString &datei : {rechnung.datei, *rechnung.eRechnung, mitFotos.datei}) {
            QVERIFY2(ganzNativ(datei), qPrintable(datei));
            QCOMPARE(QFileInfo(datei).absolutePath(), QFileInfo(temp).absoluteFilePath());
        }
        QVERIFY(TestUmgebung::leseDatei(rechnung.datei).startsWith("%PDF-"));
        QVERIFY(TestUmgebung::leseDatei(*rechnung.eRechnung).contains("<cbc:CityName>München</cbc:CityName>"));

        // The exports.
        for (const QString &csv : {r.erstelleCsv(), r.erstelleAusgabenCsv(), r.erstelleRechnungsjournalCsv()}) {
            QVERIFY2(ganzNativ(csv), qPrintable(csv));
            QCOMPARE(QFileInfo(csv).absolutePath(), QFileInfo(temp).absoluteFilePath());
            QVERIFY(TestUmgebung::leseDatei(csv).startsWith("\xEF\xBB\xBF"));
        }
        QVERIFY(TestUmgebung::leseDatei(r.erstelleCsv()).contains("Gipskartonplatte"));

        // Backups: one to share, one kept in the folder "backups"; both hold the database and the photo.
        const QString backup = r.erstelleBackup();
        QVERIFY2(ganzNativ(backup), qPrintable(backup));
        QCOMPARE(eintraege(backup), (QStringList{u"korvi.db"_s, u"bilder/baustelle_1.jpg"_s}));
        r.autoBackup();
        const QDir backups(dokumente + QDir::separator() + u"backups"_s);
        const QStringList automatisch = backups.entryList({u"korvi_backup_*.zip"_s}, QDir::Files);
        QCOMPARE(automatisch, QStringList{u"korvi_backup_2026-03-10_09-30.zip"_s});
        QCOMPARE(eintraege(backups.filePath(automatisch[0])), (QStringList{u"korvi.db"_s, u"bilder/baustelle_1.jpg"_s}));

        // Where the start names the folder's files, it writes them as the user does.
        r.schliesse();
        QVERIFY(QFile::remove(dokumente + QDir::separator() + u"korvi.db"_s));
        try {
            u.oeffneRepo();
            QFAIL("no error");
        } catch (const KeineDatenbank &k) {
            const QString neueste = dokumente + QDir::separator() + u"backups"_s + QDir::separator() + automatisch[0];
            QCOMPARE(k.text(), u"Die Datenbank „%1“ fehlt, im Dokumente-Ordner liegen aber automatische Sicherungen "
                               u"und Bilder: Hier gab es schon Daten.\n\nDie neueste automatische Sicherung ist „%2“."_s
                                   .arg(dokumente + QDir::separator() + u"korvi.db"_s, neueste));
            QCOMPARE(k.sicherung(), neueste);
        }
    }
};

KORVI_TEST(TestDokumenteOrdner)
#include "tst_dokumenteordner.moc"
