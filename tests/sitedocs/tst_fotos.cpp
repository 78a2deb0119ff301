/*
 * Exercises the photo section of a site, its tiles, the note dialog and the full-screen photo
 * viewer through the real widgets. Each test function gets a fresh test environment with an open
 * repo, one stored site, and a navigation window in init(). The same step installs a recording
 * share target and a scripted image source as process-wide replacements. Helpers store photo
 * records with JPEG files, push a section and wait for it to load, collect its visible tiles in
 * reading order, and drive the "Foto" → gallery path to the note dialog. cleanup() removes
 * everything in reverse order so nothing carries into the next test.
 */
#include "BildQuelle.h"
#include "BottomSheet.h"
#include "GezeichneteTexte.h"
#include "OhneOrdner.h"
#include "DateiDialog.h"
#include "TestLauf.h"
#include "fotos/FotoAnsichtScreen.h"
#include "fotos/FotoKachel.h"
#include "fotos/FotoSektion.h"
#include "HinweisTextFeld.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "OberflaechenTest.h"
#include "Repo.h"
#include "Snackbar.h"
#include "Teilen.h"
#include "TestUmgebung.h"
#include "ZoomBild.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using OberflaechenTest::klicke;
using OberflaechenTest::knopf;

namespace {

// Holds what the most recent share call received; mal counts the calls, so a test can tell no
// share from one or several.
struct Geteilt
{
    QStringList dateien;
    QString text;
    int mal = 0;
};

// Share target that writes into a Geteilt owned elsewhere instead of handing anything to the
// desktop; the Geteilt must outlive it.
class MerkTeilen : public Teilen
{
public:
    explicit MerkTeilen(Geteilt *ziel) : m_ziel(ziel) {}
    void teile(const QStringList &dateien, const QString &text) override
    {
        m_ziel->dateien = dateien;
        m_ziel->text = text;
        // Counting instead of setting a flag lets a test prove that one click shared exactly once.
        ++m_ziel->mal;
    }

private:
    Geteilt *m_ziel;
};

// Encodes a solid image of the given size as an in-memory JPEG at quality 90, used both as the
// image source's answer and as photo files on disk.
QByteArray jpeg(int breite, int hoehe, QColor farbe = Qt::darkCyan)
{
    QImage img(breite, hoehe, QImage::Format_RGB32);
    img.fill(farbe);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    img.save(&puffer, "JPEG", 90);
    return bytes;
}

} // namespace

// The test source, with the system's file dialog as a window of its own that takes the keyboard and
// closes before the answer comes.
class QuelleMitDateiFenster : public TestBildQuelle
{
public:
    // Off by default, so only the test row that asks for it gets the extra window.
    bool dateiFenster = false;
    void hole(QWidget *kontext, Herkunft herkunft, const Wunsch &wunsch, Antwort a) override
    {
        // Shows a real top-level window and waits until it is active, so it takes the keyboard
        // from the application window. It then closes the window and processes events before
        // answering, so the answer arrives while the application window is inactive.
        if (dateiFenster) {
            QWidget fenster;
            fenster.resize(300, 200);
            fenster.show();
            fenster.activateWindow();
            if (!QTest::qWaitForWindowActive(&fenster))
                qWarning("the file window did not become active");
            fenster.close();
            QCoreApplication::processEvents();
        }
        // The answer then takes the ordinary test path; the callback is moved because it was taken
        // by value.
        TestBildQuelle::hole(kontext, herkunft, wunsch, std::move(a));
    }
};

class TestFotos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { richteOberflaecheEin(); }

    // Order matters: the repo must be open before the site can be stored, and the share target and
    // image source must be in place before any screen exists.
    void init()
    {
        m_umgebung = std::make_unique<TestUmgebung>();
        m_umgebung->oeffneRepo();
        // The share record persists across test functions as a member, so it is reset for each
        // one.
        m_geteilt = {};
        Teilen::setze(std::make_unique<MerkTeilen>(&m_geteilt));
        auto quelle = std::make_unique<QuelleMitDateiFenster>();
        // Raw pointer kept for the test to script answers; BildQuelle owns the object, and the
        // pointer is valid until cleanup() replaces the source with nullptr.
        m_quelle = quelle.get();
        BildQuelle::setzeQuelle(std::move(quelle));
        // Every photo record and section in the tests refers to this site id.
        m_baustelle = Repo::i().speichereBaustelle(Baustelle{.name = u"Dachgeschoss Haag"_s});
        m_nav = std::make_unique<Navigation>();
        m_nav->resize(480, 760);
        // An empty base screen lies under every screen a test pushes.
        m_nav->push(new QWidget);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
    }

    // Reverse order of init(): screens go while the source, share target and environment they may
    // use still exist.
    void cleanup()
    {
        m_nav.reset();
        BildQuelle::setzeQuelle(nullptr);
        Teilen::setze(nullptr);
        m_umgebung.reset();
    }

    // A site without records shows the empty hint and no tiles at all.
    void leererBlock()
    {
        FotoSektion *block = zeigeBlock();
        QVERIFY(OberflaechenTest::zeigt(block, u"Noch keine Fotos. Halte Zustand vor Beginn, verdeckte Leistungen "
                                               u"und das fertige Ergebnis fest — das ist im Streitfall dein Nachweis."_s));
        QVERIFY(kacheln(block).isEmpty());
    }

    // Newest first, three squares a row; a tile whose file is gone shows a broken image and opens nothing.
    void raster()
    {
        // Four photos with files, then one record older than all of them whose file was never
        // written.
        fotos(4);
        Repo::i().speichereBaustellenFoto(BaustellenFoto{.baustelle_id = m_baustelle, .datei = u"weg.jpg"_s,
                                                         .notiz = u"Kabel"_s, .datum = u"2026-03-09T08:00:00.000"_s});
        FotoSektion *block = zeigeBlock();
        const QList<FotoKachel *> k = kacheln(block);
        QCOMPARE(k.size(), 5);
        // Newest first: "Foto 4" has the latest time of the four, and the record without a file is
        // the oldest, so it is last.
        QCOMPARE(k[0]->foto().notiz, u"Foto 4"_s);
        QCOMPARE(k[4]->foto().notiz, u"Kabel"_s);
        QCOMPARE(k[0]->width(), k[0]->height());
        // geometry().right() is x + width − 1, so one more is subtracted to get the gap; with the
        // first tile at x 0 and 150 wide, right is 149, and the second at 156 gives 156 − 149 − 1
        // = 6.
        QCOMPARE(k[1]->x() - k[0]->geometry().right() - 1, 6);
        // The fourth tile opens the second row, one tile height plus the 6-pixel gap below the
        // first row.
        QCOMPARE(k[3]->y(), k[0]->height() + 6);
        QVERIFY(!k[4]->vorhanden());
        QCOMPARE(k[4]->accessibleName(), u"Kabel, Foto vom 09.03.2026, Datei fehlt"_s);
        // Its note keeps its strip along the bottom edge: dark under the note, the tile's colour above.
        QStringList notiz;
        for (const GezeichneteTexte::Text &t : GezeichneteTexte::von(k[4]))
            notiz << t.text;
        QVERIFY2(notiz.contains(u"Kabel"_s), qPrintable(notiz.join(u" | "_s)));
        // Grey values in the middle column, 3 pixels above the bottom and 8 below the top; the
        // bottom strip must be at least 60 levels darker.
        const QImage kachel = k[4]->grab().toImage();
        const auto hell = [&](int y) { return qGray(kachel.pixel(kachel.width() / 2, y)); };
        QVERIFY2(hell(kachel.height() - 3) < hell(8) - 60,
                 qPrintable(u"%1 %2"_s.arg(hell(kachel.height() - 3)).arg(hell(8))));
        klicke(k[4]);
        // The short wait gives a delayed push the chance to happen before the check.
        QTest::qWait(50);
        QVERIFY(!qobject_cast<FotoAnsichtScreen *>(m_nav->oben()));

        // The third tile is "Foto 2"; the title counts from 1 over all five records, the missing
        // one included.
        klicke(k[2]);
        auto *ansicht = qobject_cast<FotoAnsichtScreen *>(m_nav->oben());
        QVERIFY(ansicht);
        QCOMPARE(ansicht->titel(), u"3 / 5"_s);
        QCOMPARE(ansicht->fotos()[ansicht->index()].notiz, u"Foto 2"_s);
        QVERIFY(ansicht->bild() && ansicht->bild()->hatBild());
    }

    // The note dialog decides what is stored: dismissing stores no note, "Speichern" the trimmed text.
    void hinzufuegen_data()
    {
        // aktion is the button to press, empty meaning the dialog is dismissed; notiz is the note
        // expected in the stored record.
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("notiz");
        QTest::newRow("weggeklickt") << QString() << u"Vorher EG"_s << QString();
        QTest::newRow("Ohne Notiz") << u"Ohne Notiz"_s << u"Vorher EG"_s << QString();
        QTest::newRow("Speichern") << u"Speichern"_s << u"  Vorher EG "_s << u"Vorher EG"_s;
        // Spaces trim to nothing, which is stored as no note.
        QTest::newRow("nur Leerzeichen") << u"Speichern"_s << u"   "_s << QString();
    }

    void hinzufuegen()
    {
        QFETCH(QString, aktion);
        QFETCH(QString, eingabe);
        QFETCH(QString, notiz);
        FotoSektion *block = zeigeBlock();
        // The source answers the next request with a 1600 × 1200 JPEG.
        m_quelle->antwort.bytes = jpeg(1600, 1200);
        QDialog *dialog = waehleFoto(block);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), u"Notiz zum Foto"_s);
        // Typed into the field's line edit, which holds the keyboard input.
        QTest::keyClicks(dialog->findChild<HinweisTextFeld *>()->zeile(), eingabe);
        if (aktion.isEmpty())
            dialog->reject();
        else
            klicke(knopf(dialog, aktion));
        // The photo is stored in every row, also when the dialog is dismissed; QTRY because
        // storing may finish after the click.
        QTRY_COMPARE(Repo::i().baustellenFotos(m_baustelle).size(), 1);
        const BaustellenFoto f = Repo::i().baustellenFotos(m_baustelle).first();
        QCOMPARE(f.notiz, notiz);
        // Compared with a fixed value, not the current time.
        QCOMPARE(f.datum, u"2026-03-10T09:30:00.000"_s);
        // Stored files get a name of their own instead of the source's.
        QVERIFY(f.datei.startsWith(u"baustelle_"_s));
        QTRY_COMPARE(kacheln(block).size(), 1);
        QVERIFY(kacheln(block).first()->vorhanden());
    }

    // Bytes named ".jpg" that hold no picture are refused: no note asked, no record, no file.
    void unlesbaresWirdNichtGespeichert()
    {
        FotoSektion *block = zeigeBlock();
        // 5000 identical bytes that no image decoder accepts.
        m_quelle->antwort.bytes = QByteArray(5000, '\x7F');
        klicke(knopf(block, u"Foto"_s));
        BottomSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = m_nav->window()->findChild<BottomSheet *>()) && sheet->isVisible());
        // Picks the gallery entry of the sheet by its label.
        for (QAbstractButton *b : sheet->findChildren<QAbstractButton *>())
            if (b->text() == u"Aus Galerie wählen"_s)
                klicke(b);
        QTRY_VERIFY(Snackbar::aktuelle(block));
        QCOMPARE(Snackbar::aktuelle(block)->text(), u"Das Bild kann nicht gelesen werden."_s);
        // The refusal comes before the note dialog would open.
        QVERIFY(!OberflaechenTest::dialog(m_nav.get()));
        QVERIFY(Repo::i().baustellenFotos(m_baustelle).isEmpty());
        // The images folder stays empty, so no file was written before the refusal.
        QVERIFY(QDir(m_umgebung->bilder()).entryList(QDir::Files).isEmpty());
    }

    void fotoFormate_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("meldung");
        // The WebP row is encoded here at quality 80; the test's check for non-empty bytes catches
        // an encoder that produced nothing.
        QImage img(640, 480, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        QByteArray webp;
        QBuffer puffer(&webp);
        puffer.open(QIODevice::WriteOnly);
        img.save(&puffer, "WEBP", 80);
        // An empty message marks the row whose photo must be accepted.
        QTest::newRow("WebP") << webp << QString();
        // An iPhone's photo: an ISO media file of the brand heic, which no decoder here reads.
        QTest::newRow("HEIC") << "\0\0\0\x18" "ftypheic\0\0\0\0mif1heic"_ba + QByteArray(4000, '\x11')
                              << u"HEIC-Bilder kann das Programm nicht lesen. Speichere das Bild als JPEG oder PNG und "
                                 u"wähle es dann."_s;
    }

    // A WebP photo is stored (as a JPEG, under its name); a HEIC one is refused with its format named.
    void fotoFormate()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, meldung);
        QVERIFY(!bytes.isEmpty());
        FotoSektion *block = zeigeBlock();
        m_quelle->antwort.bytes = bytes;
        // Accepted path: the note dialog is skipped with "Ohne Notiz" and the stored file is
        // checked.
        if (meldung.isEmpty()) {
            QDialog *notiz = waehleFoto(block);
            QVERIFY(notiz);
            klicke(knopf(notiz, u"Ohne Notiz"_s));
            QTRY_COMPARE(Repo::i().baustellenFotos(m_baustelle).size(), 1);
            const QString datei = Repo::i().baustellenFotos(m_baustelle).first().datei;
            QVERIFY2(datei.endsWith(u".jpg"_s), qPrintable(datei));
            // The stored file must decode as JPEG at the original 640 × 480, so the conversion
            // keeps the size.
            const QImage bild(m_umgebung->bilder() + u'/' + datei, "JPEG");
            QCOMPARE(bild.size(), QSize(640, 480));
            QTRY_VERIFY(kacheln(block).size() == 1 && kacheln(block).first()->vorhanden());
            return;
        }
        // Refused path, the same clicks as for unreadable bytes, ending in the row's message.
        klicke(knopf(block, u"Foto"_s));
        BottomSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = m_nav->window()->findChild<BottomSheet *>()) && sheet->isVisible());
        for (QAbstractButton *b : sheet->findChildren<QAbstractButton *>())
            if (b->text() == u"Aus Galerie wählen"_s)
                klicke(b);
        QTRY_VERIFY(Snackbar::aktuelle(block));
        QCOMPARE(Snackbar::aktuelle(block)->text(), meldung);
        QVERIFY(!OberflaechenTest::dialog(m_nav.get()));
        QVERIFY(Repo::i().baustellenFotos(m_baustelle).isEmpty());
        QVERIFY(QDir(m_umgebung->bilder()).entryList(QDir::Files).isEmpty());
    }

    // A stored file that no longer decodes (as a restored archive may bring) shows the broken image as a
    // missing one does, and opens nothing; the viewer shows the broken-image sign for it.
    void unlesbaresGespeichertesBild()
    {
        // Undecodable bytes written under a name that a record will refer to.
        TestUmgebung::schreibeDatei(m_umgebung->bilder() + u"/baustelle_1.jpg"_s, QByteArray(5000, '\x7F'));
        // Both records carry the same time, so their order is not fixed; the two tiles are told
        // apart by file name below.
        for (const QString &datei : {u"baustelle_1.jpg"_s, u"weg.jpg"_s})
            Repo::i().speichereBaustellenFoto(BaustellenFoto{.baustelle_id = m_baustelle, .datei = datei,
                                                             .datum = u"2026-03-09T08:00:00.000"_s});
        FotoSektion *block = zeigeBlock();
        const QList<FotoKachel *> k = kacheln(block);
        QCOMPARE(k.size(), 2);
        FotoKachel *kaputt = k[0]->foto().datei == u"weg.jpg"_s ? k[1] : k[0];
        FotoKachel *fehlt = kaputt == k[0] ? k[1] : k[0];
        QVERIFY(!kaputt->vorhanden());
        QCOMPARE(kaputt->accessibleName(), u"Foto vom 09.03.2026, Bild nicht lesbar"_s);
        // Identical grabs: the unreadable file draws the same broken image as the missing one.
        QCOMPARE(kaputt->grab().toImage(), fehlt->grab().toImage());
        klicke(kaputt);
        QTest::qWait(50);
        QVERIFY(!qobject_cast<FotoAnsichtScreen *>(m_nav->oben()));

        // The viewer is opened directly, since the tile itself opens nothing.
        FotoAnsichtScreen *ansicht = oeffneAnsicht(k.indexOf(kaputt));
        QVERIFY(!ansicht->bild());
        QVERIFY(ansicht->findChild<QWidget *>(u"KaputtesBild"_s));
    }

    // The note field has the keyboard as soon as the dialog shows, with its focus frame and the hint in it,
    // after adding a photo and when editing the note of one.
    void notizFeldHatFokusUndHinweis_data()
    {
        // neu chooses between adding a photo and editing a stored note; dateiDialog turns on the
        // extra file window before the answer.
        QTest::addColumn<bool>("neu");
        QTest::addColumn<bool>("dateiDialog");
        QTest::newRow("neues Foto") << true << false;
        // The file dialog was a window of its own: closed, it leaves the application's window inactive.
        QTest::newRow("neues Foto nach dem Dateidialog") << true << true;
        QTest::newRow("Notiz bearbeiten") << false << false;
    }

    void notizFeldHatFokusUndHinweis()
    {
        QFETCH(bool, neu);
        QFETCH(bool, dateiDialog);
        QDialog *dialog = nullptr;
        if (neu) {
            FotoSektion *block = zeigeBlock();
            m_quelle->antwort.bytes = jpeg(1600, 1200);
            m_quelle->dateiFenster = dateiDialog;
            dialog = waehleFoto(block);
        } else {
            // The record's file is never written; the viewer opens for it anyway.
            Repo::i().speichereBaustellenFoto(BaustellenFoto{.baustelle_id = m_baustelle, .datei = u"x.jpg"_s,
                                                             .datum = u"2026-03-10T09:00:00.000"_s});
            FotoAnsichtScreen *ansicht = oeffneAnsicht(0);
            klicke(OberflaechenTest::aktion(ansicht, u"Notiz bearbeiten"_s));
            QTRY_VERIFY((dialog = OberflaechenTest::dialog(m_nav.get())));
        }
        QVERIFY(dialog);
        auto *feld = dialog->findChild<HinweisTextFeld *>();
        // QTRY because the focus may move only after the dialog has shown.
        QTRY_COMPARE(QApplication::focusWidget(), feld->zeile());
        QCOMPARE(feld->zeile()->placeholderText(), u"z. B. Vorher EG, Rohrleitung vor Verputz"_s);
        QTest::qWait(200); // the label has moved up
        QStringList gezeichnet;
        for (const GezeichneteTexte::Text &t : GezeichneteTexte::von(dialog))
            gezeichnet << t.text;
        // The hint must be among the texts actually drawn, not only set as placeholder.
        QVERIFY2(gezeichnet.contains(u"z. B. Vorher EG, Rohrleitung vor Verputz"_s), qPrintable(gezeichnet.join(u" | "_s)));
        // The field draws its focus frame while its line has the focus.
        QVERIFY(feld->zeile()->hasFocus());
    }

    // A picture that comes back when the block is gone is stored nowhere and leaves no file.
    void blockWegKeinFoto()
    {
        FotoSektion *block = zeigeBlock();
        m_quelle->antwort.bytes = jpeg(800, 600);
        // The sheet is opened while the section still exists.
        klicke(knopf(block, u"Foto"_s));
        BottomSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = m_nav->window()->findChild<BottomSheet *>()) && sheet->isVisible());
        // QPointer becomes null once the section is deleted, which is what the wait below detects.
        QPointer<FotoSektion> weg(block);
        // The section is closed while its sheet is still on screen.
        m_nav->schliesse(block);
        QTRY_VERIFY(!weg);
        // The sheet outlives the section, so the gallery entry can still be clicked.
        QVERIFY(sheet);
        for (QAbstractButton *b : sheet->findChildren<QAbstractButton *>())
            if (b->text() == u"Aus Galerie wählen"_s)
                klicke(b);
        QTest::qWait(100);
        // The source was still asked once; the answer reaching a gone section must store nothing.
        QCOMPARE(m_quelle->anfragen, 1);
        QVERIFY(Repo::i().baustellenFotos(m_baustelle).isEmpty());
        // Only files named like stored photos count here.
        QVERIFY(QDir(m_umgebung->bilder()).entryList({u"baustelle_*"_s}, QDir::Files).isEmpty());
    }

    void loeschen_data()
    {
        // start is the viewer's index; danach and gezeigt are the title and note expected after
        // deleting that photo.
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("danach");
        QTest::addColumn<QString>("gezeigt");
        // Newest first: tile 1 is "Foto 5".
        QTest::newRow("das vierte von fünf") << 3 << u"4 / 4"_s << u"Foto 1"_s;
        // Deleting the last one ("Foto 1") steps back to the new last, index 3, which is "Foto 2".
        QTest::newRow("das letzte von fünf") << 4 << u"4 / 4"_s << u"Foto 2"_s;
        // Deleting the first one ("Foto 5") shows its successor, "Foto 4", at index 0.
        QTest::newRow("das erste von fünf") << 0 << u"1 / 4"_s << u"Foto 4"_s;
    }

    void loeschen()
    {
        QFETCH(int, start);
        QFETCH(QString, danach);
        QFETCH(QString, gezeigt);
        fotos(5);
        FotoAnsichtScreen *ansicht = oeffneAnsicht(start);
        // Taken before deleting, because the viewer's list changes afterwards.
        const QString datei = ansicht->fotos()[start].datei;
        klicke(OberflaechenTest::aktion(ansicht, u"Löschen"_s));
        QDialog *frage = nullptr;
        QTRY_VERIFY((frage = OberflaechenTest::dialog(m_nav.get())));
        QCOMPARE(frage->windowTitle(), u"Foto löschen?"_s);
        QCOMPARE(OberflaechenTest::dialogText(frage), u"Das Foto wird endgültig entfernt."_s);
        klicke(knopf(frage, u"Löschen"_s));
        QTRY_COMPARE(ansicht->titel(), danach);
        QCOMPARE(ansicht->fotos()[ansicht->index()].notiz, gezeigt);
        QCOMPARE(Repo::i().baustellenFotos(m_baustelle).size(), 4);
        // Deleting removes the file from disk as well as the record.
        QVERIFY(!QFile::exists(m_umgebung->bilder() + u'/' + datei));
    }

    void einzigesLoeschenSchliesst()
    {
        fotos(1);
        // QPointer because the viewer may be deleted when its only photo goes.
        QPointer<FotoAnsichtScreen> ansicht(oeffneAnsicht(0));
        klicke(OberflaechenTest::aktion(ansicht, u"Löschen"_s));
        QDialog *frage = nullptr;
        QTRY_VERIFY((frage = OberflaechenTest::dialog(m_nav.get())));
        klicke(knopf(frage, u"Löschen"_s));
        // Either state counts as closed.
        QTRY_VERIFY(!ansicht || !ansicht->isVisible());
        QVERIFY(Repo::i().baustellenFotos(m_baustelle).isEmpty());
    }

    void blaettern()
    {
        fotos(3);
        FotoAnsichtScreen *ansicht = oeffneAnsicht(0);
        QCOMPARE(ansicht->titel(), u"1 / 3"_s);
        ZoomBild *bild = ansicht->bild();
        // A leftward drag of 300 pixels with a little vertical drift moves to the next photo.
        QTest::mousePress(bild, Qt::LeftButton, {}, QPoint(400, 300));
        QTest::mouseMove(bild, QPoint(250, 305));
        QTest::mouseRelease(bild, Qt::LeftButton, {}, QPoint(100, 310));
        QTRY_COMPARE(ansicht->titel(), u"2 / 3"_s);
        QCOMPARE(OberflaechenTest::texte(ansicht).contains(u"Foto 2"_s), true);
        QTest::keyClick(ansicht, Qt::Key_Right);
        QCOMPARE(ansicht->titel(), u"3 / 3"_s);
        // At the last photo Right does nothing; browsing does not wrap around.
        QTest::keyClick(ansicht, Qt::Key_Right);
        QCOMPARE(ansicht->titel(), u"3 / 3"_s);
        QTest::keyClick(ansicht, Qt::Key_Left);
        QCOMPARE(ansicht->titel(), u"2 / 3"_s);
    }

    // "Ohne Notiz" clears the note, dismissing keeps it, and the photo keeps its place and date.
    void notizBearbeiten()
    {
        fotos(2);
        // Index 1 of two is "Foto 1", the older one.
        FotoAnsichtScreen *ansicht = oeffneAnsicht(1);
        const BaustellenFoto vorher = ansicht->fotos()[1];
        klicke(OberflaechenTest::aktion(ansicht, u"Notiz bearbeiten"_s));
        QDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = OberflaechenTest::dialog(m_nav.get())));
        QCOMPARE(dialog->findChild<HinweisTextFeld *>()->text(), u"Foto 1"_s);
        dialog->reject();
        QTest::qWait(50);
        // The repo's list keeps the same order, so index 1 is still the same photo.
        QCOMPARE(Repo::i().baustellenFotos(m_baustelle)[1].notiz, u"Foto 1"_s);

        klicke(OberflaechenTest::aktion(ansicht, u"Notiz bearbeiten"_s));
        QTRY_VERIFY((dialog = OberflaechenTest::dialog(m_nav.get())));
        klicke(knopf(dialog, u"Ohne Notiz"_s));
        // Waits until the viewer's own copy of the record is updated.
        QTRY_COMPARE(ansicht->fotos()[1].notiz, QString());
        const BaustellenFoto nachher = Repo::i().baustellenFotos(m_baustelle)[1];
        // Same id and date: editing changes the record in place instead of storing a new one.
        QCOMPARE(nachher.id, vorher.id);
        QCOMPARE(nachher.datum, vorher.datum);
        QCOMPARE(nachher.notiz, QString());
        QVERIFY(!OberflaechenTest::texte(ansicht).contains(u"Foto 1"_s));
    }

    void teilen()
    {
        // Three records by date: "Foto 1" with its file, one whose file is missing, and one with
        // no file name at all.
        fotos(1);
        Repo::i().speichereBaustellenFoto(BaustellenFoto{.baustelle_id = m_baustelle, .datei = u"weg.jpg"_s,
                                                         .datum = u"2026-03-01T08:00:00.000"_s});
        Repo::i().speichereBaustellenFoto(
            BaustellenFoto{.baustelle_id = m_baustelle, .datum = u"2026-02-01T08:00:00.000"_s});
        FotoAnsichtScreen *ansicht = oeffneAnsicht(0);
        QAbstractButton *teilen = OberflaechenTest::aktion(ansicht, u"Teilen"_s);
        klicke(teilen);
        QCOMPARE(m_geteilt.mal, 1);
        QCOMPARE(m_geteilt.dateien.size(), 1);
        // Native separators are converted so the path compares on every platform.
        QCOMPARE(QDir::fromNativeSeparators(m_geteilt.dateien[0]), m_umgebung->bilder() + u'/' + ansicht->fotos()[0].datei);
        QCOMPARE(m_geteilt.text, u"Foto 1"_s);
        // A file missing on disk can still be shared; a record without a file name cannot.
        ansicht->blaettern(1);
        QVERIFY(ansicht->findChild<QWidget *>(u"KaputtesBild"_s));
        QVERIFY(teilen->isEnabled());
        ansicht->blaettern(1);
        QVERIFY(!teilen->isEnabled());
    }

    void teilenOhneOrdnerBietetSpeichern_data()
    {
        QTest::addColumn<QStringList>("oeffner");  // empty: a share that says at once it cannot open
        QTest::newRow("Ordner nicht zu öffnen") << QStringList();
        QTest::newRow("Öffner scheitert nach dem Start")
            << OhneOrdner::oeffner(4, true);
        // An opener at a path that does not exist.
        QTest::newRow("kein Öffner da") << QStringList{u"/nicht/da/xdg-open"_s};
    }

    // Where the desktop cannot open the photo's folder, also when its opener starts and fails later,
    // the photo is offered in the save dialog, and a message says why and where it went.
    void teilenOhneOrdnerBietetSpeichern()
    {
        QFETCH(QStringList, oeffner);
        fotos(1);
        // Target folder for the replaced save dialog, created before the test so the copy can land
        // there.
        const QString ablage = m_umgebung->dokumente() + u"/ablage"_s;
        QVERIFY(QDir().mkpath(ablage));
        QStringList vorschlaege;
        if (oeffner.isEmpty())
            Teilen::setze(std::make_unique<OhneOrdner::Teilen>());
        else
            Teilen::setze(std::make_unique<OrdnerTeilen>(oeffner));
        // The save dialog is replaced by one that writes into the target folder and records each
        // suggestion it was given.
        DateiDialog::setze(std::make_unique<OhneOrdner::Ablage>(ablage, &vorschlaege));
        FotoAnsichtScreen *ansicht = oeffneAnsicht(0);
        klicke(OberflaechenTest::aktion(ansicht, u"Teilen"_s));
        // Reset right after the click, so the save must already have happened within it.
        DateiDialog::setze(nullptr);
        QCOMPARE(vorschlaege, QStringList{u"baustelle_1.jpg jpg"_s});
        // The saved copy holds the same bytes as the stored photo.
        QCOMPARE(TestUmgebung::leseDatei(ablage + u"/baustelle_1.jpg"_s),
                 TestUmgebung::leseDatei(m_umgebung->bilder() + u"/baustelle_1.jpg"_s));
        QTRY_VERIFY(Snackbar::aktuelle(ansicht));
        QCOMPARE(Snackbar::aktuelle(ansicht)->text(), u"Kein Programm zum Teilen gefunden. Gespeichert: baustelle_1.jpg"_s);
    }

    // An opener that answers with success has shared: no save dialog, no message.
    void teilenMitOeffner()
    {
        fotos(1);
        QStringList vorschlaege;
        // An opener that reports success, so sharing must end there.
        Teilen::setze(std::make_unique<OrdnerTeilen>(OhneOrdner::oeffner(0, false)));
        DateiDialog::setze(std::make_unique<OhneOrdner::Ablage>(m_umgebung->dokumente(), &vorschlaege));
        FotoAnsichtScreen *ansicht = oeffneAnsicht(0);
        klicke(OberflaechenTest::aktion(ansicht, u"Teilen"_s));
        DateiDialog::setze(nullptr);
        QVERIFY(vorschlaege.isEmpty());
        // No message either, since the share succeeded.
        QVERIFY(!Snackbar::aktuelle(ansicht));
    }

private:
    // Photos "Foto 1" … "Foto n", one minute apart, each with its file.
    void fotos(int n)
    {
        for (int i = 1; i <= n; ++i) {
            const QString datei = u"baustelle_%1.jpg"_s.arg(i);
            // Each photo gets its own hue, i × 40, so their pictures differ.
            TestUmgebung::schreibeDatei(m_umgebung->bilder() + u'/' + datei, jpeg(400, 300, QColor::fromHsv(i * 40, 200, 200)));
            Repo::i().speichereBaustellenFoto(BaustellenFoto{.baustelle_id = m_baustelle,
                                                             .datei = datei,
                                                             .notiz = u"Foto %1"_s.arg(i),
                                                             .datum = u"2026-03-10T09:%1:00.000"_s.arg(i, 2, 10, QChar(u'0'))});
        }
    }

    FotoSektion *zeigeBlock()
    {
        // A new section for the test's site, pushed on the navigation.
        auto *block = new FotoSektion(m_baustelle);
        m_nav->push(block);
        // qFatal stops the whole run if the section never reports itself loaded.
        if (!QTest::qWaitFor([block] { return OberflaechenTest::geladen(block); }))
            qFatal("not loaded");
        return block;
    }

    static QList<FotoKachel *> kacheln(const QWidget *block)
    {
        QList<FotoKachel *> k;
        // Only tiles visible to the section count, so hidden ones are left out.
        for (FotoKachel *kachel : block->findChildren<FotoKachel *>())
            if (kachel->isVisibleTo(block))
                k << kachel;
        // Sorted by row, then column, so list index matches reading order whatever the child
        // order.
        std::sort(k.begin(), k.end(), [](FotoKachel *a, FotoKachel *b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        return k;
    }

    FotoAnsichtScreen *oeffneAnsicht(int index)
    {
        // The viewer gets the records as they are now; later changes to the repo reach it only
        // through its own actions.
        auto *ansicht = new FotoAnsichtScreen(Repo::i().baustellenFotos(m_baustelle), index);
        m_nav->push(ansicht);
        if (!QTest::qWaitForWindowExposed(m_nav.get()))
            qFatal("not shown");
        return ansicht;
    }

    // "Foto" → "Aus Galerie wählen"; the note dialog that follows.
    QDialog *waehleFoto(FotoSektion *block)
    {
        klicke(knopf(block, u"Foto"_s));
        BottomSheet *sheet = nullptr;
        // Returns nullptr on timeout instead of failing here, so the caller's QVERIFY reports it.
        if (!QTest::qWaitFor([&] { return (sheet = m_nav->window()->findChild<BottomSheet *>()) && sheet->isVisible(); }))
            return nullptr;
        for (QAbstractButton *b : sheet->findChildren<QAbstractButton *>())
            if (b->text() == u"Aus Galerie wählen"_s)
                klicke(b);
        QDialog *dialog = nullptr;
        // Waits specifically for the note dialog; other dialogs are ignored.
        const bool offen = QTest::qWaitFor([&] {
            dialog = OberflaechenTest::dialog(m_nav.get());
            return dialog && dialog->windowTitle() == u"Notiz zum Foto"_s;
        });
        return offen ? dialog : nullptr;
    }

    std::unique_ptr<TestUmgebung> m_umgebung;
    std::unique_ptr<Navigation> m_nav;
    // Not owned: the image source owns the object.
    QuelleMitDateiFenster *m_quelle = nullptr;
    Geteilt m_geteilt;
    // Set in init() to the id of the stored site.
    qint64 m_baustelle = 0;
};

KORVI_TEST(TestFotos)
#include "tst_fotos.moc"
