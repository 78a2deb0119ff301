// The business overview's layout and writing alone, without a store, for 2,500, 10,000 and 40,000 open
// receivables with 300 to 4,800 parts to re-order (the open receivables of the large store at 1×, 4× and
// 16×): pages, milliseconds per page and memory, so a document that grows faster than its pages shows.
// With the argument "einmal" (and a factor, 1 when none, and a file to keep it in): that document once,
// for a profiler.

#include "GfBericht.h"
#include "Prozess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds the report's input without a store: 2,500 × faktor receivables and 300 × faktor parts to
// re-order, so factor 4 gives 10,000 receivables and 1,200 parts, and the same factor always gives
// the same data.
GfBerichtDaten daten(int faktor)
{
    GfBerichtDaten d;
    d.firma.firma_name = u"Gerüstbau Korvi GmbH"_s;
    d.firma.firma_strasse = u"Hauptstraße 12"_s;
    d.firma.firma_plz = u"10115"_s;
    d.firma.firma_ort = u"Berlin"_s;
    d.firma.firma_telefon = u"+49 30 1234567"_s;
    d.stand = QDateTime(QDate(2026, 3, 10), QTime(9, 30));
    d.zahlen = GfStatistik{.umsatzGesamt = 12345678.9, .umsatzJahr = 234567.8, .offeneForderungen = 98765.4,
                           .ueberfaellig = 1234.5, .lagerwert = 456789, .stundenMonat = 1234.5,
                           .lohnkostenMonat = 45678.9, .ausgabenMonat = 3456.7, .ausgabenJahr = 34567.8,
                           .aktiveBaustellen = 120, .offeneAngebote = 45, .kundenAnzahl = 500};
    for (int i = 0; i < 2500 * faktor; ++i) {
        BerichtInfo b;
        // The year runs through 18 to 26 and the counter through 001 to 1000, so numbers repeat
        // once i passes 9,000. For example, i = 1003 gives "RE-2022-004".
        b.bericht.nummer = u"RE-20%1-%2"_s.arg(18 + i % 9).arg(i % 1000 + 1, 3, 10, QChar(u'0'));
        // Keeping the day at 1 + i % 28 makes every date valid in every month; i = 13 gives
        // 2022-02-14 with the fixed time appended.
        b.bericht.faellig = QDate(2018 + i % 9, 1 + i % 12, 1 + i % 28).toString(Qt::ISODate) + u"T10:00:00.000"_s;
        // The modulo is taken on the integer before dividing by 10.0, so amounts run from 100 to
        // 25,099.9; i = 1 gives 100 + 7919 / 10.0 = 891.9.
        b.bericht.betrag = 100 + (i * 7919) % 250000 / 10.0;
        b.ba_name = u"Baustelle %1, Haus %2"_s.arg(i % 2000).arg(i % 7);
        // Every fifth receivable (i = 0, 5, 10, …) is left without a customer name.
        if (i % 5)
            b.k_name = u"Kunde %1 Wohnbau GmbH"_s.arg(i % 500);
        d.forderungen << b;
    }
    for (int i = 0; i < 300 * faktor; ++i) {
        TeilMitBestand t;
        t.teil.kuerzel = u"T-%1"_s.arg(i, 5, 10, QChar(u'0'));
        t.teil.name = u"Stahlrohr verzinkt 48,3 × 3,2 mm, %1 m"_s.arg(1 + i % 6);
        // Stock 0 to 39 against a minimum of 50 puts every generated part below its minimum.
        t.teil.bestand = i % 40;
        t.teil.mindestbestand = 50;
        d.nachbestellen << t;
    }
    return d;
}

} // namespace

int main(int argc, char *argv[])
{
    // Falls back to the offscreen platform so the benchmark runs without a display, but an
    // explicit setting is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The fonts are loaded once here and shared by every document set afterwards, so their loading
    // is in no timing.
    const Dokumentbild bild{.schriften = ladeSchriften()};
    if (argc > 1 && qstrcmp(argv[1], "einmal") == 0) {
        // atoi yields 0 for a non-number, which std::max raises to factor 1.
        const QByteArray pdf = setzeGfBericht(daten(argc > 2 ? std::max(1, atoi(argv[2])) : 1), bild)->bytes();
        if (argc > 3) {
            QFile datei(QString::fromLocal8Bit(argv[3]));
            // An open failure or a short write ends the process with 1.
            if (!datei.open(QIODevice::WriteOnly) || datei.write(pdf) != pdf.size())
                return 1;
        }
        return 0;
    }
    QTextStream aus(stdout);
    for (const int faktor : {1, 4, 16}) {
        const GfBerichtDaten d = daten(faktor);
        // Resident memory before any document is set, for comparison with the peak and the value
        // after.
        const double vorher = Prozess::speicherMb("VmRSS:");
        QList<double> setzen, ganz;
        int seiten = 0;
        // Factor 16 is set only once, the smaller ones three times. The medians taken below are
        // then of one or of three runs.
        for (int i = 0; i < (faktor >= 16 ? 1 : 3); ++i) {
            QElapsedTimer uhr;
            uhr.start();
            auto pdf = setzeGfBericht(d, bild);
            // setzen stops right after layout. The same clock keeps running through bytes() and
            // the reset, so ganz also includes writing and freeing the document.
            setzen << uhr.nsecsElapsed() / 1e6;
            seiten = pdf->seiten();
            pdf->bytes();
            pdf.reset();
            ganz << uhr.nsecsElapsed() / 1e6;
        }
        std::sort(setzen.begin(), setzen.end());
        std::sort(ganz.begin(), ganz.end());
        // The middle element of the sorted list is the median: index 1 of 3, or index 0 of 1.
        const double ms = ganz[ganz.size() / 2];
        // VmHWM is the process's high-water mark, so at each factor it shows the highest resident
        // memory reached so far in the run, not the peak of that factor alone.
        aus << u"%1 receivables, %2 pages: layout %3 ms, with writing %4 ms, %5 ms per page; memory %6 MB "
               u"before, peak %7 MB, %8 MB after (load %9)"_s
                   .arg(d.forderungen.size())
                   .arg(seiten)
                   .arg(setzen[setzen.size() / 2], 0, 'f', 0)
                   .arg(ms, 0, 'f', 0)
                   .arg(ms / seiten, 0, 'f', 2)
                   .arg(vorher, 0, 'f', 0)
                   .arg(Prozess::speicherMb("VmHWM:"), 0, 'f', 0)
                   .arg(Prozess::speicherMb("VmRSS:"), 0, 'f', 0)
                   .arg(Prozess::last(), 0, 'f', 1)
            << Qt::endl;
    }
    return 0;
}
