#include "Baustellenfall.h"
#include "Rechnungsfaelle.h"
#include "Rechnungen.h"
#include "TestLauf.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#ifndef KORVI_ERECHNUNGEN_FUER_LINUX
namespace {

// What the official rules say of each file: the rules broken (errors) and the warnings.
struct Befund
{
    bool gueltig = false;
    QSet<QString> fehler;
    QStringList warnungen;
};

QString regel(const QString &meldung) { return meldung.trimmed().section(u':', 0, 0); }

QHash<QString, Befund> pruefe(const QStringList &dateien, QString *ausgabe)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(KORVI_XRECHNUNG_KIT), dateien);
    if (!p.waitForFinished(-1))
        qFatal("validate.sh did not run");
    *ausgabe = QString::fromUtf8(p.readAll());
    QHash<QString, Befund> befunde;
    for (const QString &zeile : ausgabe->split(u'\n')) {
        if (zeile.startsWith(u"VALID "_s)) {
            befunde[zeile.mid(6)].gueltig = true;
        } else if (zeile.startsWith(u"INVALID "_s)) {
            const QString rest = zeile.mid(8);
            const qsizetype trenner = rest.indexOf(u".xml: "_s) + 4;
            Befund &b = befunde[rest.left(trenner)];
            for (const QString &m : rest.mid(trenner + 2).split(u" | "_s))
                b.fehler << regel(m);
        } else if (zeile.startsWith(u"  warning "_s)) {
            const QString rest = zeile.mid(10);
            const qsizetype trenner = rest.indexOf(u".xml: "_s) + 4;
            befunde[rest.left(trenner)].warnungen << regel(rest.mid(trenner + 2));
        }
    }
    return befunde;
}

} // namespace
#endif

// The e-invoices checked against the official XRechnung rules: the golden files and files freshly
// written from a store. One run of the rules for all of them; the Java start alone takes ~20 s.
class TestXRechnungRegeln : public QObject
{
    Q_OBJECT

private slots:
    void offizielleRegeln()
    {
#ifdef KORVI_ERECHNUNGEN_FUER_LINUX
        // The rules need Java and the kit of the Linux side: the files are left for them in a folder of the build,
        // which the test documents/erechnungen_windows checks after this one.
        const QString ablage = QStringLiteral(KORVI_ERECHNUNGEN_FUER_LINUX);
        QVERIFY(QDir(ablage).removeRecursively());
        QVERIFY(QDir().mkpath(ablage));
#else
        if (!QFileInfo(QStringLiteral(KORVI_XRECHNUNG_KIT)).isExecutable())
            QSKIP(qPrintable(u"XRechnung-Prüfskript nicht gefunden unter "_s + QStringLiteral(KORVI_XRECHNUNG_KIT) +
                             u" (CMake-Variable KORVI_XRECHNUNG_KIT); Prüfung übersprungen"_s));
        if (QStandardPaths::findExecutable(u"java"_s).isEmpty())
            QSKIP("java nicht gefunden (Debian-Paket default-jre-headless); Prüfung übersprungen");
        QTemporaryDir kopien;
        const QString ablage = kopien.path();
#endif

        QStringList dateien;
#ifndef KORVI_ERECHNUNGEN_FUER_LINUX
        const QDir golden(QStringLiteral(KORVI_TESTDATEN) + u"/erechnung"_s);
        for (const QString &name : golden.entryList({u"*.xml"_s}, QDir::Files, QDir::Name))
            dateien << golden.filePath(name);
#endif

        // Fresh files: a progress invoice, a final invoice of 200 lines deducting it, and one of a firm
        // without VAT. Each store's temporary folder goes with it, so the files are copied out.
        const auto behalte = [&](const PdfDokument &d) {
            const QString ziel = ablage + u'/' + QString::number(dateien.size()) + u"_"_s + QFileInfo(*d.eRechnung).fileName();
            QVERIFY(QFile::copy(*d.eRechnung, ziel));
            dateien << ziel;
        };
        {
            Baustellenfall f;
            f.zweihundert();
            behalte(erstelleAbschlag(f.baustelle, 1234.56));
            behalte(erstelleRechnung(f.baustelle));
        }
        {
            Baustellenfall frei(0, u"Altbau Weber"_s);
            frei.tausend();
            frei.material(u"FL-1"_s, u"Fliesenkleber"_s, 7, 1.005, u"kg"_s);
            behalte(erstelleRechnung(frei.baustelle));
        }
        // Labour in minutes at the rate per 60 of them, a final invoice below zero (a credit), and a customer
        // abroad.
        {
            Baustellenfall f;
            for (const auto &[name, bis, satz] : {std::tuple(u"Eva Maler"_s, 15 * 60 + 35, 48.3),
                                                  std::tuple(u"Max Maurer"_s, 8 * 60 + 5, 30.3)})
                Repo::i().erfasseStunden(StundenErfassung{.mitarbeiterId = f.mitarbeiter(name, satz),
                                                          .baustelleId = f.baustelle, .datum = u"2026-03-02"_s,
                                                          .startMin = 7 * 60, .endeMin = bis});
            f.stunden(u"Ida Putz"_s, 7.33, 40);
            behalte(erstelleRechnung(f.baustelle));
        }
        {
            Baustellenfall f;
            f.tausend();
            erstelleAbschlag(f.baustelle, 1502.93);
            f.bezahleAbschlaege();
            behalte(erstelleRechnung(f.baustelle));
        }
        // Open progress invoices settled by the final invoice: two above its total, one beside a paid one, and
        // everything paid (nothing left to pay).
        for (const QList<std::pair<double, bool>> &abschlaege :
             {QList<std::pair<double, bool>>{{700, false}, {700, false}}, {{500, true}, {300, false}},
              {{1300, true}, {800, false}}, {{1190, true}}}) {
            Baustellenfall f;
            f.tausend();
            for (const auto &[brutto, bezahlt] : abschlaege) {
                erstelleAbschlag(f.baustelle, brutto);
                if (bezahlt)
                    f.bezahleAbschlaege();
            }
            behalte(erstelleRechnung(f.baustelle));
        }
        {
            Baustellenfall f;
            f.tausend();
            Kunde k = *Repo::i().kunde(f.kunde);
            k.plz = u"6020"_s;
            k.ort = u"Innsbruck"_s;
            k.land = u"AT"_s;
            Repo::i().speichereKunde(k);
            behalte(erstelleRechnung(f.baustelle));
        }
        // VAT rates with decimals: printed as they are, stated as they are reckoned. A stored rate with more
        // decimals than the file can state is named in the completeness list.
        // The rules allow a euro of difference: the VAT of 19.125 % on 101,000 € is 5,05 € off 19.13 %.
        QString satz19125;
        for (const double satz : {7.75, 19.0, 19.125}) {
            Baustellenfall f(satz, u"Umbau Lehmann"_s);
            f.tausend();
            if (satz == 19.125)
                f.material(u"BE-1"_s, u"Beton C25/30"_s, 1000, 100, u"m³"_s);
            const PdfDokument d = erstelleRechnung(f.baustelle);
            const QString etikett = satz == 7.75 ? u"zzgl. 7,75 % USt. 77,50 €"_s
                                    : satz == 19 ? u"zzgl. 19 % USt. 190,00 €"_s
                                                 : u"zzgl. 19,125 % USt. 19.316,25 €"_s;
#ifndef Q_OS_WIN
            const QString text = Faelle::pdfText(d.datei);
            QVERIFY2(text.contains(etikett), qPrintable(text));
#else
            Q_UNUSED(etikett);
#endif
            const QStringList satzLuecke{u"Firmendaten: Umsatzsteuersatz mit höchstens zwei Nachkommastellen"_s};
            QCOMPARE(d.eRechnungLuecken, satz == 19.125 ? satzLuecke : QStringList());
            behalte(d);
            if (satz == 19.125)
                satz19125 = dateien.last();
        }

#ifdef KORVI_ERECHNUNGEN_FUER_LINUX
        // Left for the rules only what they must find valid; the file they reject is checked in the Linux build.
        QVERIFY(QFile::remove(satz19125));
        qInfo("%lld e-invoices left in %s for the official rules on the Linux side", qlonglong(dateien.size() - 1),
              qPrintable(ablage));
#else
        QString ausgabe;
        const QHash<QString, Befund> befunde = pruefe(dateien, &ausgabe);
        QCOMPARE(befunde.size(), dateien.size());
        for (const QString &d : std::as_const(dateien)) {
            const Befund b = befunde.value(d);
            QVERIFY2(!b.warnungen.contains(u"PEPPOL-EN16931-R120"_s), qPrintable(d + u"\n"_s + ausgabe));
            if (d == satz19125) {
                // The one the completeness list names: percent 19.13 beside VAT at 19.125 %.
                QVERIFY2(!b.gueltig && b.fehler.contains(u"BR-CO-17"_s) && b.fehler.contains(u"BR-S-09"_s),
                         qPrintable(QStringList(b.fehler.cbegin(), b.fehler.cend()).join(u", "_s)));
                continue;
            }
            if (d.endsWith(u"rechnung_unvollstaendig.xml"_s)) {
                // What the completeness list names is exactly what the rules reject.
                const QSet<QString> erwartet{u"PEPPOL-EN16931-R020"_s, u"PEPPOL-EN16931-R010"_s, u"BR-DE-1"_s,
                                             u"BR-DE-6"_s, u"BR-DE-7"_s, u"BR-DE-8"_s};
                QVERIFY2(!b.gueltig && b.fehler == erwartet, qPrintable(ausgabe));
                continue;
            }
            QVERIFY2(b.gueltig, qPrintable(d + u"\n"_s + ausgabe));
        }
#endif
    }
};

KORVI_TEST(TestXRechnungRegeln)
#include "tst_xrechnungregeln.moc"
