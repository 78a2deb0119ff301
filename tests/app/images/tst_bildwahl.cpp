/*
 * Drives the picture picker end to end through its bottom sheet and checks what ends up in the
 * pictures folder of a test environment made anew for each test. Some tests answer through the
 * TestBildQuelle installed in init. Its bytes are what the picker receives, and it records what
 * was asked of it. Others clear the source so the choice goes through the local file dialog. The
 * helpers waehle and ausDatei open the sheet with waehleBild, click an entry and wait for the
 * callback's BildWahl. That result holds either the stored file name or a message, which the rows
 * also expect in the window's snackbar. The anonymous-namespace builders make plain and
 * EXIF-tagged JPEGs, JPEGs whose headers lie about their size, and real PNG decompression bombs.
 */
#include "BildQuelle.h"
#include "Bildwahl.h"
#include "BottomSheet.h"
#include "Repo.h"
#include "Snackbar.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTest>
#include <QtEndian>
#include <zlib.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Red outside the expected square, green inside, so the cut shows where it was made.
QByteArray bild(int breite, int hoehe, const char *format = "JPEG")
{
    QImage img(breite, hoehe, QImage::Format_RGB32);
    img.fill(Qt::red);
    // The square is centred with integer halving, so for 1600 × 1200 it spans x 200 to 1399 and
    // for 101 × 50 it starts at x 25. A cut anywhere else leaves red at some edge.
    const int s = qMin(breite, hoehe);
    QPainter(&img).fillRect((breite - s) / 2, (hoehe - s) / 2, s, s, Qt::green);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    img.save(&puffer, format, 95);
    return bytes;
}

bool gruen(const QImage &img, int x, int y)
{
    const QColor c = img.pixelColor(x, y);
    // Loose thresholds rather than exact colours, so JPEG noise and resampled edges still count as
    // green.
    return c.green() > 200 && c.red() < 60;
}


// Raw pixels red on the left half and green on the right, so that the way a picture is turned shows.
QByteArray zweifarbig(int breite, int hoehe, int qualitaet = 80)
{
    QImage img(breite, hoehe, QImage::Format_RGB32);
    img.fill(Qt::green);
    // Only the left half is red, so where the red lands after decoding shows how the pixels were
    // turned. EXIF 6 puts it on top, and the upside-down tag in the rows puts it on the right.
    QPainter(&img).fillRect(0, 0, breite / 2, hoehe, Qt::red);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    img.save(&puffer, "JPEG", qualitaet);
    return bytes;
}

// The JPEG with an EXIF block that gives its orientation, as a phone held upright writes it
// (6: turn 90° clockwise to view).
QByteArray mitOrientierung(const QByteArray &jpeg, quint16 orientierung)
{
    QByteArray tiff("II*\0\x08\0\0\0"_ba);
    tiff += "\x01\0"_ba;                             // one entry
    tiff += "\x12\x01\x03\0\x01\0\0\0"_ba;        // orientation, SHORT, one value
    tiff += char(orientierung & 0xFF);
    tiff += char(orientierung >> 8);
    tiff += "\0\0"_ba;
    tiff += "\0\0\0\0"_ba;                         // no next directory
    const QByteArray nutz = "Exif\0\0"_ba + tiff;
    QByteArray app1("\xFF\xE1"_ba);
    // The APP1 length is big-endian and counts its own two bytes, hence size + 2.
    app1 += char((nutz.size() + 2) >> 8);
    app1 += char((nutz.size() + 2) & 0xFF);
    app1 += nutz;
    // The segment goes right after the first two bytes, the JPEG start marker, so a reader meets
    // the orientation before the frame.
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

// The JPEG claiming another size in its frame header: a few KB that say they hold billions of pixels.
QByteArray mitKopfgroesse(QByteArray jpeg, quint16 breite, quint16 hoehe)
{
    // Height sits five bytes after the frame marker and width seven, both big-endian. Only the
    // stated size changes; the compressed data stays that of the small picture.
    const qsizetype sof = jpeg.indexOf("\xFF\xC0"_ba);
    qToBigEndian(hoehe, jpeg.data() + sof + 5);
    qToBigEndian(breite, jpeg.data() + sof + 7);
    return jpeg;
}

// CRC-32 from zlib, started from 0, as the PNG chunk check needs.
quint32 crc(const QByteArray &b) { return quint32(crc32(0, reinterpret_cast<const Bytef *>(b.constData()), uInt(b.size()))); }

QByteArray pngBlock(const char *typ, const QByteArray &daten)
{
    // A PNG chunk is a four-byte big-endian data length, the type, the data, and a CRC computed
    // over type and data together.
    QByteArray laenge(4, '\0');
    qToBigEndian(quint32(daten.size()), laenge.data());
    const QByteArray rumpf = QByteArray(typ) + daten;
    QByteArray pruef(4, '\0');
    qToBigEndian(crc(rumpf), pruef.data());
    return laenge + rumpf + pruef;
}

// A real decompression bomb: a grey PNG of breite × hoehe black pixels that packs to a few hundred KB.
QByteArray pngBombe(quint32 breite, quint32 hoehe)
{
    // The 13-byte header holds width and height big-endian, then the bit depth. Every later field
    // stays zero.
    QByteArray kopf(13, '\0');
    qToBigEndian(breite, kopf.data());
    qToBigEndian(hoehe, kopf.data() + 4);
    kopf[8] = 8;  // bit depth; colour type 0: grey
    z_stream z{};
    deflateInit(&z, 9);
    const QByteArray zeile(qsizetype(breite) + 1, '\0');  // filter byte and the row
    QByteArray gepackt;
    QByteArray stueck(1 << 16, Qt::Uninitialized);
    // One pass per row of zero bytes, which means filter none and black pixels. A last pass with
    // no input and Z_FINISH closes the stream. The inner loop drains output 64 KiB at a time until
    // deflate leaves room in the buffer. For 20000 × 20000 that is 400 million pixel bytes packed
    // into one IDAT chunk.
    for (quint32 y = 0; y <= hoehe; ++y) {
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeile.constData()));
        z.avail_in = y < hoehe ? uInt(zeile.size()) : 0;
        const int art = y < hoehe ? Z_NO_FLUSH : Z_FINISH;
        do {
            z.next_out = reinterpret_cast<Bytef *>(stueck.data());
            z.avail_out = uInt(stueck.size());
            deflate(&z, art);
            gepackt.append(stueck.constData(), stueck.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return "\x89PNG\r\n\x1A\n"_ba + pngBlock("IHDR", kopf) + pngBlock("IDAT", gepackt) + pngBlock("IEND", {});
}

bool rot(const QImage &img, int x, int y)
{
    const QColor c = img.pixelColor(x, y);
    // The same loose thresholds as gruen, with the channels swapped.
    return c.red() > 200 && c.green() < 60;
}

} // namespace

// Qt Test runs init before and cleanup after every slot. Each test therefore starts with its own
// environment, a shown 800 × 600 window, and a TestBildQuelle installed as the picture source.
class TestBildwahl : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void zuschnitt_data();
    void zuschnitt();
    void quadratAusGalerie();
    void unlesbaresWirdAbgelehnt_data();
    void unlesbaresWirdAbgelehnt();
    void dateiDialog();
    void zuGrosseDatei_data();
    void zuGrosseDatei();
    void ohneZuschnittUnveraendert();
    void gespeichertWieBenannt_data();
    void gespeichertWieBenannt();
    void keineKamera();
    void abbrechen();
    void bildTafel_data();
    void bildTafel();
    void aufrechtFuerJedenZweck_data();
    void aufrechtFuerJedenZweck();

private:
    BildWahl waehle(const QString &prefix, bool quadratisch, const QString &eintrag);
    // Through this machine's own source: the file dialog, the file named in it, "Öffnen".
    BildWahl ausDatei(const QString &pfad);

    std::unique_ptr<TestUmgebung> m_umgebung;
    std::unique_ptr<QWidget> m_fenster;
    // Points at the source handed to BildQuelle in init, whose ownership moved there. It is used
    // to set the answer and to read what the picker asked for.
    TestBildQuelle *m_quelle = nullptr;
};

void TestBildwahl::init()
{
    m_umgebung = std::make_unique<TestUmgebung>();
    m_umgebung->oeffneRepo();
    // The test source is installed before any sheet opens, so the picker asks it instead of this
    // machine's own source unless a test clears it.
    auto quelle = std::make_unique<TestBildQuelle>();
    m_quelle = quelle.get();
    BildQuelle::setzeQuelle(std::move(quelle));
    m_fenster = std::make_unique<QWidget>();
    m_fenster->resize(800, 600);
    m_fenster->show();
}

void TestBildwahl::cleanup()
{
    // The window goes first, so the sheet, dialogs and snackbar found as its children are gone
    // before the source and environment are cleared.
    m_fenster.reset();
    BildQuelle::setzeQuelle(nullptr);
    m_umgebung.reset();
}

BildWahl TestBildwahl::waehle(const QString &prefix, bool quadratisch, const QString &eintrag)
{
    // Failures use qFatal because QVERIFY returns from the function, which a helper returning
    // BildWahl cannot do. An empty entry rejects the sheet. Otherwise the button with that text is
    // clicked, the last one if several match, and the answer is awaited for up to five seconds.
    std::optional<BildWahl> ergebnis;
    waehleBild(m_fenster.get(), prefix, quadratisch, [&ergebnis](const BildWahl &w) { ergebnis = w; });
    auto *sheet = m_fenster->findChild<BottomSheet *>();
    if (!sheet)
        qFatal("no sheet");
    if (eintrag.isEmpty()) {
        sheet->reject();
    } else {
        QAbstractButton *knopf = nullptr;
        for (QAbstractButton *b : sheet->findChildren<QAbstractButton *>())
            if (b->text() == eintrag)
                knopf = b;
        if (!knopf)
            qFatal("no entry");
        QTest::mouseClick(knopf, Qt::LeftButton);
    }
    if (!QTest::qWaitFor([&] { return ergebnis.has_value(); }, 5000))
        qFatal("no answer");
    return *ergebnis;
}

void TestBildwahl::zuschnitt_data()
{
    QTest::addColumn<int>("breite");
    QTest::addColumn<int>("hoehe");
    QTest::addColumn<int>("seite");
    QTest::newRow("quer ab x 200") << 1600 << 1200 << 1200;
    QTest::newRow("hoch ab y 350") << 900 << 1600 << 900;
    QTest::newRow("ungerade rest abgerundet") << 101 << 50 << 50;
}

void TestBildwahl::zuschnitt()
{
    QFETCH(int, breite);
    QFETCH(int, hoehe);
    QFETCH(int, seite);
    // A PNG keeps the colours exact, so the checks test the cut and not compression. Probing two
    // pixels in from each edge checks that the green square reaches all four sides of the result.
    const QImage img = QImage::fromData(_quadratischZuschneiden(bild(breite, hoehe, "PNG")));
    QCOMPARE(img.size(), QSize(seite, seite));
    QVERIFY(gruen(img, 2, seite / 2));
    QVERIFY(gruen(img, seite - 3, seite / 2));
    QVERIFY(gruen(img, seite / 2, 2));
    QVERIFY(gruen(img, seite / 2, seite - 3));
}

void TestBildwahl::quadratAusGalerie()
{
    m_quelle->antwort.bytes = bild(1600, 1200);
    const BildWahl wahl = waehle(u"teil"_s, true, u"Aus Galerie wählen"_s);
    // The expected name is the prefix, an underscore, the millisecond stamp computed here and
    // .jpg. It only matches when the picker's clock reads that moment.
    const qint64 ms = QDateTime(QDate(2026, 3, 10), QTime(9, 30)).toMSecsSinceEpoch();
    QCOMPARE(wahl.datei, u"teil_%1.jpg"_s.arg(ms));
    QCOMPARE(m_quelle->letzteHerkunft, BildQuelle::Herkunft::Galerie);
    // The gallery request asks for at most 1600 pixels wide at quality 82. The 1600 × 1200 answer,
    // with quadratisch set, is stored as its centred 1200 × 1200 square, still a JPEG and green to
    // within four pixels of the sides.
    QCOMPARE(m_quelle->letzterWunsch.maxBreite, 1600);
    QCOMPARE(m_quelle->letzterWunsch.qualitaet, 82);
    const QByteArray gespeichert = TestUmgebung::leseDatei(m_umgebung->bilder() + u'/' + *wahl.datei);
    QVERIFY(gespeichert.startsWith("\xFF\xD8"_ba));
    const QImage img = QImage::fromData(gespeichert);
    QCOMPARE(img.size(), QSize(1200, 1200));
    QVERIFY(gruen(img, 3, 600));
    QVERIFY(gruen(img, 1196, 600));
}

void TestBildwahl::unlesbaresWirdAbgelehnt_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("quadratisch");
    QTest::addColumn<QByteArray>("bytes");
    QByteArray zufall(4096, Qt::Uninitialized);
    // A xorshift with a constant seed fills 4096 bytes, so the noise is the same on every run.
    quint32 x = 2463534242u;
    for (char &c : zufall) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x);
    }
    QTest::newRow("Teilfoto, Text") << u"teil"_s << true << "Das ist kein Bild, nur Text."_ba;
    QTest::newRow("Baustellenfoto, Zufall") << u"baustelle"_s << false << zufall;
    // The first 16 bytes of a real PNG: a valid signature and the start of its header, with
    // nothing decodable behind them.
    QTest::newRow("Beleg, nur der PNG-Kopf") << u"beleg"_s << false << bild(40, 30, "PNG").left(16);
    QTest::newRow("Logo, leer") << u"firma_logo"_s << true << QByteArray();
}

void TestBildwahl::unlesbaresWirdAbgelehnt()
{
    QFETCH(QString, prefix);
    QFETCH(bool, quadratisch);
    QFETCH(QByteArray, bytes);
    m_quelle->antwort.bytes = bytes;
    const BildWahl wahl = waehle(prefix, quadratisch, u"Aus Galerie wählen"_s);
    // Each refusal stores nothing, puts the message in BildWahl and shows the same text in the
    // window's snackbar.
    QVERIFY(!wahl.datei);
    QCOMPARE(wahl.meldung, u"Das Bild kann nicht gelesen werden."_s);
    QVERIFY(Snackbar::aktuelle(m_fenster.get()));
    QCOMPARE(Snackbar::aktuelle(m_fenster.get())->text(), u"Das Bild kann nicht gelesen werden."_s);
    QVERIFY(QDir(m_umgebung->bilder()).isEmpty());
}

BildWahl TestBildwahl::ausDatei(const QString &pfad)
{
    std::optional<BildWahl> ergebnis;
    waehleBild(m_fenster.get(), u"baustelle"_s, false, [&ergebnis](const BildWahl &w) { ergebnis = w; });
    auto *sheet = m_fenster->findChild<BottomSheet *>();
    if (!sheet)
        qFatal("no sheet");
    for (QAbstractButton *b : sheet->findChildren<QAbstractButton *>())
        if (b->text() == u"Aus Galerie wählen"_s)
            QTest::mouseClick(b, Qt::LeftButton);
    QFileDialog *dialog = nullptr;
    // The dialog appears only after the click, so the window is polled until it holds a visible
    // one. The lambda keeps the pointer it finds.
    if (!QTest::qWaitFor([&] { return (dialog = m_fenster->findChild<QFileDialog *>()) && dialog->isVisible(); }))
        qFatal("no file dialog");
    // fileNameEdit is the name line of Qt's widget-based file dialog. Typing there after setting
    // the directory picks the file the way a user would.
    auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
    auto *knoepfe = dialog->findChild<QDialogButtonBox *>();
    if (!name || !knoepfe)
        qFatal("no file name or buttons");
    dialog->setDirectory(QFileInfo(pfad).path());
    QTest::keyClicks(name, QFileInfo(pfad).fileName());
    QPushButton *oeffnen = knoepfe->button(QDialogButtonBox::Open);
    // Open is enabled only once the typed name is taken. The answer then gets ten seconds, twice
    // the wait in waehle.
    if (!QTest::qWaitFor([&] { return oeffnen->isEnabled(); }))
        qFatal("cannot open");
    QTest::mouseClick(oeffnen, Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return ergebnis.has_value(); }, 10000))
        qFatal("no answer");
    return *ergebnis;
}

// This machine's own source: the file dialog fits a narrow window, starts without a file name, offers
// the formats a decoder here reads, and a file named ".jpg" that holds no picture is refused.
void TestBildwahl::dateiDialog()
{
    BildQuelle::setzeQuelle(nullptr);
    // A narrow window, against which the dialog's width is checked below.
    m_fenster->resize(412, 860);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"urlaub.jpg"_s);
    {
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 20000 repeated filler bytes under a .jpg name: the extension alone must not make the
        // file a picture.
        f.write(QByteArray(20000, '\x5A'));
    }
    std::optional<BildWahl> ergebnis;
    waehleBild(m_fenster.get(), u"baustelle"_s, false, [&ergebnis](const BildWahl &w) { ergebnis = w; });
    auto *sheet = m_fenster->findChild<BottomSheet *>();
    QVERIFY(sheet);
    QAbstractButton *galerie = nullptr;
    for (QAbstractButton *b : sheet->findChildren<QAbstractButton *>())
        if (b->text() == u"Aus Galerie wählen"_s)
            galerie = b;
    QVERIFY(galerie);
    QTest::mouseClick(galerie, Qt::LeftButton);
    QFileDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = m_fenster->findChild<QFileDialog *>()) && dialog->isVisible());
    QVERIFY2(dialog->width() <= m_fenster->width(), qPrintable(QString::number(dialog->width())));
    auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
    QVERIFY(name);
    QCOMPARE(name->text(), QString());
    // The first name filter is the picture filter. Each pattern must appear exactly when
    // QImageReader here can decode that format, so the dialog neither offers an unreadable format
    // nor hides a readable one.
    const QString bilder = dialog->nameFilters().value(0);
    for (const auto &[format, endung] : {std::pair{"jpeg", u"*.jpg"_s}, std::pair{"png", u"*.png"_s},
                                         std::pair{"webp", u"*.webp"_s}, std::pair{"heic", u"*.heic"_s},
                                         std::pair{"avif", u"*.avif"_s}, std::pair{"tiff", u"*.tiff"_s}})
        QVERIFY2(bilder.contains(endung) == QImageReader::supportedImageFormats().contains(format), qPrintable(bilder));
    // Debian's image format plugins are installed with the program.
    QVERIFY(bilder.contains(u"*.webp"_s));
    QVERIFY(!bilder.contains(u"*.heic"_s));

    dialog->setDirectory(ordner.path());
    QTest::keyClicks(name, u"urlaub.jpg"_s);
    auto *knoepfe = dialog->findChild<QDialogButtonBox *>();
    QVERIFY(knoepfe);
    QPushButton *oeffnen = knoepfe->button(QDialogButtonBox::Open);
    QVERIFY(oeffnen);
    QTRY_VERIFY(oeffnen->isEnabled());
    QTest::mouseClick(oeffnen, Qt::LeftButton);
    QTRY_VERIFY(ergebnis);
    QVERIFY(!ergebnis->datei);
    QCOMPARE(ergebnis->meldung, u"Das Bild kann nicht gelesen werden."_s);
    QVERIFY(QDir(m_umgebung->bilder()).isEmpty());
}

void TestBildwahl::zuGrosseDatei_data()
{
    QTest::addColumn<qint64>("groesse");
    QTest::addColumn<QString>("meldung");
    // Sizes are shown in binary units with one decimal. 3 × 1024³ bytes reads as 3,0 GB, and 64
    // MiB plus one byte as 64,0 MB.
    QTest::newRow("3 GiB") << qint64(3) * 1024 * 1024 * 1024
                           << u"Die Datei ist 3,0 GB groß. Das Programm liest Bilder bis 64 MB."_s;
    QTest::newRow("ein Byte über 64 MB") << qint64(64) * 1024 * 1024 + 1
                                         << u"Die Datei ist 64,0 MB groß. Das Programm liest Bilder bis 64 MB."_s;
    // Read, and then found to be no picture.
    QTest::newRow("genau 64 MB") << qint64(64) * 1024 * 1024 << u"Das Bild kann nicht gelesen werden."_s;
}

// A file far larger than any photo (here sparse: it takes no room on disk) is refused with its size
// before it is read.
void TestBildwahl::zuGrosseDatei()
{
    QFETCH(qint64, groesse);
    QFETCH(QString, meldung);
    BildQuelle::setzeQuelle(nullptr);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"riesig.jpg"_s);
    {
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // resize sets the length without writing any data, so the file's content reads as zero
        // bytes.
        QVERIFY(f.resize(groesse));
    }
    const BildWahl wahl = ausDatei(pfad);
    QVERIFY(!wahl.datei);
    QCOMPARE(wahl.meldung, meldung);
    QVERIFY(Snackbar::aktuelle(m_fenster.get()));
    QCOMPARE(Snackbar::aktuelle(m_fenster.get())->text(), meldung);
    QVERIFY(QDir(m_umgebung->bilder()).isEmpty());
}

void TestBildwahl::ohneZuschnittUnveraendert()
{
    const QByteArray png = bild(300, 200, "PNG");
    m_quelle->antwort.bytes = png;
    // The camera entry stores a PNG under its own extension, byte for byte as received, and the
    // source records Kamera as where it came from.
    const BildWahl wahl = waehle(u"baustelle"_s, false, u"Foto aufnehmen"_s);
    QVERIFY(wahl.datei->startsWith(u"baustelle_"_s));
    QVERIFY2(wahl.datei->endsWith(u".png"_s), qPrintable(*wahl.datei));
    QCOMPARE(m_quelle->letzteHerkunft, BildQuelle::Herkunft::Kamera);
    QCOMPARE(TestUmgebung::leseDatei(m_umgebung->bilder() + u'/' + *wahl.datei), png);
}

void TestBildwahl::gespeichertWieBenannt_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("endung");
    QTest::addColumn<QByteArray>("kopf");
    QTest::addColumn<bool>("unveraendert");
    // Half-transparent green forces an alpha channel. The rows expect that picture stored as PNG
    // so the transparency stays, while WebP and BMP without alpha become JPEG.
    QImage durchsichtig(120, 80, QImage::Format_ARGB32);
    durchsichtig.fill(QColor(0, 128, 0, 100));
    QByteArray webpDurchsichtig;
    QBuffer puffer(&webpDurchsichtig);
    puffer.open(QIODevice::WriteOnly);
    durchsichtig.save(&puffer, "WEBP");
    QTest::newRow("JPEG") << bild(300, 200) << u".jpg"_s << "\xFF\xD8"_ba << true;
    QTest::newRow("PNG") << bild(300, 200, "PNG") << u".png"_s << "\x89PNG"_ba << true;
    QTest::newRow("WebP") << bild(300, 200, "WEBP") << u".jpg"_s << "\xFF\xD8"_ba << false;
    QTest::newRow("WebP mit Transparenz") << webpDurchsichtig << u".png"_s << "\x89PNG"_ba << false;
    QTest::newRow("BMP") << bild(300, 200, "BMP") << u".jpg"_s << "\xFF\xD8"_ba << false;
}

// Stored under the name its bytes are: JPEG and PNG as picked, other formats as one of the two.
void TestBildwahl::gespeichertWieBenannt()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, endung);
    QFETCH(QByteArray, kopf);
    QFETCH(bool, unveraendert);
    QVERIFY(!bytes.isEmpty());
    m_quelle->antwort.bytes = bytes;
    const BildWahl wahl = waehle(u"beleg"_s, false, u"Aus Galerie wählen"_s);
    QVERIFY(wahl.datei);
    QVERIFY2(wahl.datei->endsWith(endung), qPrintable(*wahl.datei));
    const QByteArray gespeichert = TestUmgebung::leseDatei(m_umgebung->bilder() + u'/' + *wahl.datei);
    QVERIFY(gespeichert.startsWith(kopf));
    // unveraendert says whether the stored bytes equal the picked ones. In every row the decoded
    // size must match, so conversion keeps these pictures at their own size.
    QCOMPARE(gespeichert == bytes, unveraendert);
    QCOMPARE(QImage::fromData(gespeichert).size(), QImage::fromData(bytes).size());
}

void TestBildwahl::keineKamera()
{
    BildQuelle::setzeQuelle(nullptr);  // this machine's own source
    // With the test source cleared, the camera entry finds no camera and ends with a message
    // instead of a file.
    const BildWahl wahl = waehle(u"teil"_s, true, u"Foto aufnehmen"_s);
    QVERIFY(!wahl.datei);
    QCOMPARE(wahl.meldung, u"Keine Kamera gefunden."_s);
    QVERIFY(Snackbar::aktuelle(m_fenster.get()));
    QCOMPARE(Snackbar::aktuelle(m_fenster.get())->text(), u"Keine Kamera gefunden."_s);
    QVERIFY(QDir(m_umgebung->bilder()).isEmpty());
}

void TestBildwahl::abbrechen()
{
    m_quelle->antwort.bytes = bild(10, 10);
    // An empty entry cancels the sheet. The result has no message, and because anfragen stays 0
    // the source was never asked.
    const BildWahl wahl = waehle(u"teil"_s, true, QString());
    QVERIFY(!wahl.datei);
    QVERIFY(wahl.meldung.isEmpty());
    QCOMPARE(m_quelle->anfragen, 0);
    QVERIFY(QDir(m_umgebung->bilder()).isEmpty());

    m_quelle->antwort.bytes.reset();  // the picker cancelled
    // A source answer with no bytes ends the choice with no file and stores nothing.
    QVERIFY(!waehle(u"teil"_s, true, u"Aus Galerie wählen"_s).datei);
    QVERIFY(QDir(m_umgebung->bilder()).isEmpty());
}

KORVI_TEST(TestBildwahl)
#include "tst_bildwahl.moc"

void TestBildwahl::bildTafel_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("gespeichert");  // invalid: refused
    QTest::addColumn<QPointF>("rotBei");     // where the red half lies upright, as a share of the size
    QTest::addColumn<QPointF>("gruenBei");
    const QPointF links(0.2, 0.5), rechts(0.8, 0.5), oben(0.5, 0.2), unten(0.5, 0.8);
    // Large photos are scaled to 1600 wide, so 12000 × 9000 and 6720 × 5040 both become 1600 ×
    // 1200, red still on the left.
    QTest::newRow("108 MP") << zweifarbig(12000, 9000, 50) << QSize(1600, 1200) << links << rechts;
    QTest::newRow("33,9 MP") << zweifarbig(6720, 5040, 50) << QSize(1600, 1200) << links << rechts;
    // EXIF 6 turns the landscape pixels upright, so the red left half ends on top. Smaller
    // pictures are not enlarged: 800 × 600 becomes 600 × 800. 4000 × 3000 stands as 3000 × 4000,
    // and scaling to 1600 wide gives 4000 × 1600 / 3000 = 2133.3, stored as 2133 high.
    QTest::newRow("hochkant 800") << mitOrientierung(zweifarbig(800, 600), 6) << QSize(600, 800) << oben << unten;
    QTest::newRow("hochkant 1200") << mitOrientierung(zweifarbig(1200, 900), 6) << QSize(900, 1200) << oben << unten;
    QTest::newRow("hochkant 4000") << mitOrientierung(zweifarbig(4000, 3000), 6) << QSize(1600, 2133) << oben << unten;
    // Turned upside down, the red half moves to the right while the size stays 1000 × 750.
    QTest::newRow("kopfüber 1000") << mitOrientierung(zweifarbig(1000, 750), 3) << QSize(1000, 750) << rechts << links;
    // A 64 × 64 JPEG whose header claims 65000 × 65000, over four billion pixels, must be refused,
    // and so must a real 400-megapixel PNG.
    QTest::newRow("JPEG-Bombe") << mitKopfgroesse(zweifarbig(64, 64), 65000, 65000) << QSize() << QPointF() << QPointF();
    QTest::newRow("PNG-Bombe") << pngBombe(20000, 20000) << QSize() << QPointF() << QPointF();
    // Within the pixel bound, but a PNG is decoded whole: the decoder's allocation limit holds.
    QTest::newRow("PNG 225 MP") << pngBombe(15000, 15000) << QSize() << QPointF() << QPointF();
    const QByteArray jpeg = zweifarbig(2000, 1500);
    // Files cut at 60 %, missing their last two bytes (the end marker), or stopped after 400 bytes
    // must be refused rather than stored.
    QTest::newRow("JPEG abgeschnitten") << jpeg.left(jpeg.size() * 6 / 10) << QSize() << QPointF() << QPointF();
    QTest::newRow("JPEG ohne Endmarke") << jpeg.chopped(2) << QSize() << QPointF() << QPointF();
    QTest::newRow("JPEG nur Kopf") << jpeg.left(400) << QSize() << QPointF() << QPointF();
    const QByteArray png = bild(400, 300, "PNG");
    QTest::newRow("PNG abgeschnitten") << png.left(png.size() / 2) << QSize() << QPointF() << QPointF();
}

// Photos as cameras take them, through this machine's own source: any size is taken scaled to 1600
// wide and stored upright whatever its EXIF orientation; bombs and cut files are refused.
void TestBildwahl::bildTafel()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, gespeichert);
    QFETCH(QPointF, rotBei);
    QFETCH(QPointF, gruenBei);
    BildQuelle::setzeQuelle(nullptr);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"foto.jpg"_s);
    {
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    const BildWahl wahl = ausDatei(pfad);
    if (!gespeichert.isValid()) {
        QVERIFY(!wahl.datei);
        QCOMPARE(wahl.meldung, u"Das Bild kann nicht gelesen werden."_s);
        QVERIFY(QDir(m_umgebung->bilder()).isEmpty());
        return;
    }
    // On success the message is printed if the file name is missing.
    QVERIFY2(wahl.datei, qPrintable(wahl.meldung));
    const QByteArray datei = TestUmgebung::leseDatei(m_umgebung->bilder() + u'/' + *wahl.datei);
    // Upright in its pixels: a viewer that ignores EXIF shows it the same.
    QBuffer puffer;
    puffer.setData(datei);
    QImageReader roh(&puffer);
    // Reading without auto-transform shows the stored pixels as they are. The size is also checked
    // through QImage::fromData, so both ways of reading agree on an upright picture.
    roh.setAutoTransform(false);
    const QImage img = roh.read();
    QCOMPARE(img.size(), gespeichert);
    QCOMPARE(QImage::fromData(datei).size(), gespeichert);
    // Probe points are shares of the stored size, so the same row fits whatever scale the picture
    // was stored at.
    const auto bei = [&img](QPointF anteil) {
        return QPoint(int(anteil.x() * img.width()), int(anteil.y() * img.height()));
    };
    QVERIFY(rot(img, bei(rotBei).x(), bei(rotBei).y()));
    QVERIFY(gruen(img, bei(gruenBei).x(), bei(gruenBei).y()));
}

void TestBildwahl::aufrechtFuerJedenZweck_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("quadratisch");
    QTest::addColumn<QSize>("gespeichert");
    QTest::newRow("Teilfoto") << u"teil"_s << true << QSize(900, 900);
    QTest::newRow("Baustellenfoto") << u"baustelle"_s << false << QSize(900, 1200);
    QTest::newRow("Beleg") << u"beleg"_s << false << QSize(900, 1200);
    QTest::newRow("Logo") << u"firma_logo"_s << true << QSize(900, 900);
}

// A portrait photo that the source hands over as the camera wrote it (pixels landscape, EXIF saying
// how to turn them) is stored upright for every use, cut to its square or not.
void TestBildwahl::aufrechtFuerJedenZweck()
{
    QFETCH(QString, prefix);
    QFETCH(bool, quadratisch);
    QFETCH(QSize, gespeichert);
    // 1200 × 900 pixels with EXIF 6 stand upright as 900 × 1200, red on top. The square cut takes
    // upright rows 150 to 1049. Its probe at a tenth of the height, row 90, is upright row 240,
    // still inside the red upper 600 rows. The probe at nine tenths, row 810, is upright row 960,
    // inside the green.
    m_quelle->antwort.bytes = mitOrientierung(zweifarbig(1200, 900), 6);
    const BildWahl wahl = waehle(prefix, quadratisch, u"Foto aufnehmen"_s);
    QVERIFY2(wahl.datei, qPrintable(wahl.meldung));
    QBuffer puffer;
    puffer.setData(TestUmgebung::leseDatei(m_umgebung->bilder() + u'/' + *wahl.datei));
    QImageReader roh(&puffer);
    roh.setAutoTransform(false);
    const QImage img = roh.read();
    QCOMPARE(img.size(), gespeichert);
    QVERIFY(rot(img, img.width() / 2, img.height() / 10));
    QVERIFY(gruen(img, img.width() / 2, img.height() * 9 / 10));
}
