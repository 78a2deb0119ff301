/*
 * Tests the colour theme: loading the stored seed and mode from the repo into themaNotifier,
 * writing them with setzeThema, the colour roles derived from a seed, and installing palette and
 * stylesheet on the application. It also tests symbols repainting in the theme's colours and
 * monospaced part codes. init gives each test a fresh repo and resets the notifier, so no test
 * inherits another's theme. Thema::_ladeThema reads the settings into the notifier, and
 * Thema::i().installieren applies the notifier's current value to the application.
 */
#include "GezeichneteTexte.h"
#include "Icon.h"
#include "KuerzelChip.h"
#include "Repo.h"
#include "Schriften.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "Thema.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestThema : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void neueInstallationOrangeUndSystem();
    void modus_data();
    void modus();
    void farbe_data();
    void farbe();
    void setzeThemaSchreibtBeideSchluessel();
    void setzeThemaZeigtVorDemSpeichern();
    void referenzRollen_data();
    void referenzRollen();
    void seedNurUntere32Bit();
    void installiertPaletteUndStil();
    void symbolFolgtDemThema();
    void kuerzelInFesterBreite();

private:
    std::unique_ptr<TestUmgebung> m_umgebung;
};

void TestThema::init()
{
    m_umgebung = std::make_unique<TestUmgebung>();
    m_umgebung->oeffneRepo();
    // The notifier is global, so it is reset to a default value to stop a theme set by an earlier
    // test from leaking in.
    themaNotifier().setzeWert({});
}

void TestThema::cleanup() { m_umgebung.reset(); }

void TestThema::neueInstallationOrangeUndSystem()
{
    // A non-default value is set first. Loading from a repo with no stored theme must replace it
    // with the orange seed and System mode.
    themaNotifier().setzeWert({0xFF112233, ThemaModus::Dunkel});
    Thema::_ladeThema();
    QCOMPARE(themaNotifier().wert().seed, qint64(0xFFE8630A));
    QCOMPARE(themaNotifier().wert().modus, ThemaModus::System);
    // Nine colour schemes, with the default orange listed first.
    QCOMPARE(farbschemata().size(), 9);
    QCOMPARE(farbschemata().first().seed, qint64(0xFFE8630A));
    QCOMPARE(farbschemata().first().name, u"Baustellen-Orange (Original)"_s);
}

void TestThema::modus_data()
{
    // Only the exact lowercase words are recognised; other case, a leading space or an empty value
    // falls back to System.
    QTest::addColumn<QString>("gespeichert");
    QTest::addColumn<ThemaModus>("modus");
    QTest::newRow("hell") << u"hell"_s << ThemaModus::Hell;
    QTest::newRow("dunkel") << u"dunkel"_s << ThemaModus::Dunkel;
    QTest::newRow("system") << u"system"_s << ThemaModus::System;
    QTest::newRow("Dunkel gross") << u"Dunkel"_s << ThemaModus::System;
    QTest::newRow("HELL") << u"HELL"_s << ThemaModus::System;
    QTest::newRow("mit leerzeichen") << u" hell"_s << ThemaModus::System;
    QTest::newRow("leer") << QString() << ThemaModus::System;
}

void TestThema::modus()
{
    QFETCH(QString, gespeichert);
    QFETCH(ThemaModus, modus);
    Repo::i().setzeEinstellung(u"thema_modus"_s, gespeichert);
    Thema::_ladeThema();
    QCOMPARE(themaNotifier().wert().modus, modus);
}

void TestThema::farbe_data()
{
    // The seed is stored as decimal text: "4278217052" is 0xFF00695C. Text that is not a decimal
    // number falls back to the orange default, while -1 and a value beyond 32 bits are loaded
    // unchanged as 64-bit numbers.
    QTest::addColumn<QString>("gespeichert");
    QTest::addColumn<qint64>("seed");
    QTest::newRow("petrol") << u"4278217052"_s << qint64(0xFF00695C);
    QTest::newRow("keine zahl") << u"orange"_s << qint64(0xFFE8630A);
    QTest::newRow("leer") << QString() << qint64(0xFFE8630A);
    QTest::newRow("hexadezimal") << u"0xFF00695C"_s << qint64(0xFFE8630A);
    QTest::newRow("negativ") << u"-1"_s << qint64(-1);
    QTest::newRow("über 32 bit") << u"8594901770"_s << qint64(8594901770);
}

void TestThema::farbe()
{
    QFETCH(QString, gespeichert);
    QFETCH(qint64, seed);
    Repo::i().setzeEinstellung(u"thema_farbe"_s, gespeichert);
    Thema::_ladeThema();
    QCOMPARE(themaNotifier().wert().seed, seed);
}

void TestThema::setzeThemaSchreibtBeideSchluessel()
{
    // Setting only the mode still writes both keys, the current seed as decimal and the mode in
    // lowercase, and the repo reports two changes, one per key.
    themaNotifier().setzeWert({0xFF33658A, ThemaModus::Hell});
    QSignalSpy meldungen(&Repo::i(), &Repo::geaendert);
    setzeThema({.modus = ThemaModus::Dunkel});
    QCOMPARE(Repo::i().einstellung(u"thema_farbe"_s), QString::number(0xFF33658A));
    QCOMPARE(Repo::i().einstellung(u"thema_modus"_s), u"dunkel"_s);
    QCOMPARE(meldungen.size(), 2);

    // 0xFFE8630A is stored as "4293419786". A call naming only the seed leaves the stored mode at
    // "dunkel".
    setzeThema({.seed = 0xFFE8630A});
    QCOMPARE(Repo::i().einstellung(u"thema_farbe"_s), u"4293419786"_s);
    QCOMPARE(Repo::i().einstellung(u"thema_modus"_s), u"dunkel"_s);
    QCOMPARE(themaNotifier().wert().seed, qint64(0xFFE8630A));
    QCOMPARE(themaNotifier().wert().modus, ThemaModus::Dunkel);

    setzeThema({.modus = ThemaModus::System});
    QCOMPARE(Repo::i().einstellung(u"thema_modus"_s), u"system"_s);
}

void TestThema::setzeThemaZeigtVorDemSpeichern()
{
    // The placeholder shows whether the handler ran at all.
    QString beimWechsel = u"?"_s;
    const auto verbindung = connect(&themaNotifier(), &ThemaNotifier::geaendert, this,
                                    [&] { beimWechsel = Repo::i().einstellung(u"thema_modus"_s); });
    setzeThema({.modus = ThemaModus::Hell});
    disconnect(verbindung);
    // The handler saw no stored mode yet, so the notifier changes before the repo is written;
    // afterwards "hell" is stored.
    QCOMPARE(beimWechsel, QString());
    QCOMPARE(Repo::i().einstellung(u"thema_modus"_s), u"hell"_s);
}

void TestThema::referenzRollen_data()
{
    // Reference colours for the orange seed in light and dark; each channel may differ by at most
    // 2.
    QTest::addColumn<bool>("dunkel");
    QTest::addColumn<QString>("rolle");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("hell primary") << false << u"primary"_s << u"#8D4D2D"_s;
    QTest::newRow("hell on-primary") << false << u"onPrimary"_s << u"#FFFFFF"_s;
    QTest::newRow("hell primary container") << false << u"primaryContainer"_s << u"#FFDBCC"_s;
    QTest::newRow("hell surface") << false << u"surface"_s << u"#FFF8F6"_s;
    QTest::newRow("hell surface container low") << false << u"surfaceContainerLow"_s << u"#FFF1EB"_s;
    QTest::newRow("hell surface container highest") << false << u"surfaceContainerHighest"_s << u"#F0DFD8"_s;
    QTest::newRow("hell outline variant") << false << u"outlineVariant"_s << u"#D7C2B9"_s;
    QTest::newRow("dunkel primary") << true << u"primary"_s << u"#FFB693"_s;
    QTest::newRow("dunkel primary container") << true << u"primaryContainer"_s << u"#703718"_s;
    QTest::newRow("dunkel surface") << true << u"surface"_s << u"#1A120E"_s;
    QTest::newRow("dunkel surface container low") << true << u"surfaceContainerLow"_s << u"#221A16"_s;
}

void TestThema::referenzRollen()
{
    QFETCH(bool, dunkel);
    QFETCH(QString, rolle);
    QFETCH(QString, erwartet);
    const ThemaDaten d = Thema::_thema(dunkel ? Helligkeit::Dunkel : Helligkeit::Hell, 0xFFE8630A);
    const FarbRollen &r = d.rollen;
    const QHash<QString, QColor> rollen{
        {u"primary"_s, r.primary},
        {u"onPrimary"_s, r.onPrimary},
        {u"primaryContainer"_s, r.primaryContainer},
        {u"surface"_s, r.surface},
        {u"surfaceContainerLow"_s, r.surfaceContainerLow},
        {u"surfaceContainerHighest"_s, r.surfaceContainerHighest},
        {u"outlineVariant"_s, r.outlineVariant},
    };
    const QColor ist = rollen.value(rolle);
    const QColor soll(erwartet);
    QVERIFY2(qAbs(ist.red() - soll.red()) <= 2 && qAbs(ist.green() - soll.green()) <= 2
                 && qAbs(ist.blue() - soll.blue()) <= 2,
             qPrintable(ist.name() + u" statt "_s + erwartet));
    // The palette's window colour must be the surface role itself.
    QCOMPARE(d.palette.color(QPalette::Window), r.surface);
}

void TestThema::seedNurUntere32Bit()
{
    // A seed whose bits above 32 differ gives the same primary, so only the low 32 bits reach the
    // colour: 0x7FFFFFFFE8630A ends in 0xFFE8630A.
    const FarbRollen a = FarbRollen::ausSeed(0xFFE8630A, false);
    const FarbRollen b = FarbRollen::ausSeed(qint64(0x7FFFFFFFE8630ALL), false);
    QCOMPARE(b.primary, a.primary);
    // A negative stored seed: -1 is 0xFFFFFFFF.
    QCOMPARE(FarbRollen::ausSeed(-1, false).primary, FarbRollen::ausSeed(0xFFFFFFFF, false).primary);
}

void TestThema::installiertPaletteUndStil()
{
    // installieren applies the palette and stylesheet for the notifier's current green seed in
    // dark mode.
    themaNotifier().setzeWert({0xFF2E7D32, ThemaModus::Dunkel});
    Thema::i().installieren();
    const ThemaDaten gruen = Thema::_thema(Helligkeit::Dunkel, 0xFF2E7D32);
    QCOMPARE(Thema::i().rollen().primary, gruen.rollen.primary);
    QCOMPARE(QApplication::palette().color(QPalette::Window), gruen.rollen.surface);
    QCOMPARE(qApp->styleSheet(), gruen.stil);
    // Switching to light through setzeThema must emit geaendert once and re-apply the palette.
    QSignalSpy wechsel(&Thema::i(), &Thema::geaendert);
    setzeThema({.modus = ThemaModus::Hell});
    QCOMPARE(wechsel.size(), 1);
    QVERIFY(!Thema::i().dunkel());
    QCOMPARE(QApplication::palette().color(QPalette::Window), Thema::_thema(Helligkeit::Hell, 0xFF2E7D32).rollen.surface);
}

namespace {

// The colour of a symbol's most opaque pixels, the most frequent one among them.
QColor gemalteFarbe(const QPixmap &bild)
{
    // Converted so that pixel() returns ARGB values. The first pass finds the highest alpha, so
    // anti-aliased edges with lower alpha are left out of the count.
    const QImage b = bild.toImage().convertToFormat(QImage::Format_ARGB32);
    int deckend = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            deckend = qMax(deckend, qAlpha(b.pixel(x, y)));
    QHash<QRgb, int> anzahl;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (deckend > 0 && qAlpha(b.pixel(x, y)) == deckend)
                ++anzahl[b.pixel(x, y)];
    // meiste starts at transparent black, which is never counted because only pixels with alpha
    // above zero are. A fully transparent image therefore gives a transparent colour.
    QRgb meiste = 0;
    for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it)
        if (it.value() > anzahl.value(meiste))
            meiste = it.key();
    return QColor::fromRgba(meiste);
}

bool nahe(const QColor &a, const QColor &b)
{
    // Colours count as near when every channel, alpha included, is within 3.
    return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3
           && qAbs(a.alpha() - b.alpha()) <= 3;
}

} // namespace

// A symbol drawn once is kept; it must still come in the colour of the theme and state it is asked in.
void TestThema::symbolFolgtDemThema()
{
    Schriften::laden();
    themaNotifier().setzeWert({0xFF2E7D32, ThemaModus::Hell});
    Thema::i().installieren();
    // The icon's colour is chosen from the current roles by the given function, here primary.
    const QIcon symbol = Icon::icon(Icon::warning, [](const FarbRollen &r) { return r.primary; });
    const QColor hell = Thema::i().rollen().primary;
    QVERIFY(nahe(gemalteFarbe(symbol.pixmap(48, 48)), hell));
    // The disabled state is drawn in onSurface at 38 % opacity.
    QColor gesperrt = Thema::i().rollen().onSurface;
    gesperrt.setAlphaF(0.38);
    QVERIFY(nahe(gemalteFarbe(symbol.pixmap(48, 48, QIcon::Disabled)), gesperrt));

    // After the switch to dark, both the existing QIcon and a newly requested one must be drawn in
    // the dark primary.
    setzeThema({.modus = ThemaModus::Dunkel});
    QVERIFY(!nahe(Thema::i().rollen().primary, hell));
    QVERIFY(nahe(gemalteFarbe(symbol.pixmap(48, 48)), Thema::i().rollen().primary));
    QVERIFY(nahe(gemalteFarbe(Icon::icon(Icon::warning, [](const FarbRollen &r) { return r.primary; }).pixmap(48, 48)),
                 Thema::i().rollen().primary));
}

// Part codes are set in a monospaced face on every platform, also where no font is called "monospace".
void TestThema::kuerzelInFesterBreite()
{
    Schriften::laden();
    for (const bool gross : {false, true}) {
        // Six wide, narrow or mixed characters must all measure the same width, in both sizes.
        const int breit = KuerzelChip::groesse(u"WWWWWW"_s, gross).width();
        QCOMPARE(KuerzelChip::groesse(u"iiiiii"_s, gross).width(), breit);
        QCOMPARE(KuerzelChip::groesse(u"ÄÖ 1.,"_s, gross).width(), breit);
        KuerzelChip chip(u"SF 60"_s, gross);
        chip.resize(chip.sizeHint());
        // The chip sized to its hint draws its code as exactly one text.
        const QList<GezeichneteTexte::Text> texte = GezeichneteTexte::von(&chip);
        QCOMPARE(texte.size(), 1);
        QCOMPARE(texte[0].text, u"SF 60"_s);
    }
}

KORVI_TEST(TestThema)
#include "tst_thema.moc"
