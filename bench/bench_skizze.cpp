// The sketch editor's canvas repainted with 2,000 wall points (every segment and corner labelled, as
// after a fit), the same as one long wall, and the report image of that sketch. Prints the fastest, the
// median and the slowest of the runs in milliseconds, with the machine's load. Last, the report image of
// a stored freehand stroke 100 m wide, as any restored archive may bring, with the memory it took.

#include "Oberflaeche.h"
#include "Prozess.h"
#include "SkizzeBild.h"
#include "SkizzeEditorModell.h"
#include "SkizzenZeichenflaeche.h"
#include "TestUmgebung.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int laeufe = 21;

// 200 rooms of ten corners each in a grid of 20 × 10, 3 m apart.
QList<_Element> raeume()
{
    QList<_Element> e;
    for (int i = 0; i < 200; ++i) {
        const QPointF o((i % 20) * 3.0, (i / 20) * 3.0);
        QList<QPointF> p;
        for (int k = 0; k < 10; ++k) {
            const double w = k * 2 * M_PI / 10;
            p << o + QPointF(std::cos(w), std::sin(w)) * (k % 2 ? 1.1 : 1.3);
        }
        _Element raum(skizzeStandardFarbe, p, u"wand"_s);
        raum.geschlossen = true;
        e << raum;
    }
    return e;
}

// One wall of 2,000 points zigzagging across 60 × 30 m.
QList<_Element> langeWand()
{
    QList<QPointF> p;
    for (int k = 0; k < 2000; ++k)
        p << QPointF((k % 100) * 0.6, (k / 100) * 1.5 + (k % 2) * 0.4);
    return {_Element(skizzeStandardFarbe, p, u"wand"_s)};
}

// A stroke of 200 samples along a 3 m arc, stored with a width of 100 m ("b":100).
QString breiterStrich()
{
    QList<QPointF> p;
    for (int k = 0; k < 200; ++k)
        p << QPointF(k * 0.015, std::sin(k * 0.03) * 0.8);
    _Element strich(skizzeStandardFarbe, p, u"frei"_s);
    strich.breite = 100;
    return _SkizzeDoc({strich}).kodieren();
}

QString last()
{
    QFile f(u"/proc/loadavg"_s);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(u' ', 0, 2) : u"?"_s;
}

void miss(QTextStream &aus, const QString &name, const std::function<void()> &lauf)
{
    lauf();
    QList<double> zeiten;
    for (int i = 0; i < laeufe; ++i) {
        QElapsedTimer t;
        t.start();
        lauf();
        zeiten << t.nsecsElapsed() / 1e6;
    }
    std::sort(zeiten.begin(), zeiten.end());
    aus << u"  "_s << name.leftJustified(52) << u"min %1 ms   median %2 ms   max %3 ms"_s.arg(zeiten.first(), 7, 'f', 2)
               .arg(zeiten[zeiten.size() / 2], 7, 'f', 2).arg(zeiten.last(), 7, 'f', 2)
        << Qt::endl;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestUmgebung u;
    richteOberflaecheEin();
    QTextStream aus(stdout);
    aus << u"Skizzen (Last %1, %2 Läufe)"_s.arg(last()).arg(laeufe) << Qt::endl;

    for (const auto &[name, elemente] : {std::pair{u"Neuzeichnen 200 Räume, 2.000 Punkte"_s, raeume()},
                                         std::pair{u"Neuzeichnen eine Wand, 2.000 Punkte"_s, langeWand()}}) {
        SkizzeEditorModell modell;
        modell.elemente = elemente;
        SkizzenZeichenflaeche flaeche(&modell);
        flaeche.resize(1280, 720);
        modell._einpassen(flaeche.size());
        QImage bild(flaeche.size(), QImage::Format_ARGB32_Premultiplied);
        miss(aus, name + u" (1280 × 720)"_s, [&] {
            QPainter p(&bild);
            flaeche.render(&p);
        });
        const QString daten = _SkizzeDoc(elemente).kodieren();
        miss(aus, u"Berichtsbild "_s + name.section(u' ', 1), [&] {
            if (!skizzeAlsPng(daten))
                qFatal("kein Bild");
        });
    }
    {
        const QString daten = breiterStrich();
        if (!daten.contains(u"\"b\":100"_s))
            qFatal("Breite nicht gespeichert");
        const double vorher = Prozess::speicherMb("VmHWM:");
        Prozess::spitzeZuruecksetzen();
        QElapsedTimer t;
        t.start();
        if (!skizzeAlsPng(daten))
            qFatal("kein Bild");
        const double ms = t.nsecsElapsed() / 1e6;
        aus << u"  "_s << u"Berichtsbild Freihandstrich \"b\":100 (ein Lauf)"_s.leftJustified(52)
            << u"%1 ms   Speicherspitze %2 MiB (vorher %3 MiB)"_s.arg(ms, 0, 'f', 1).arg(Prozess::speicherMb("VmHWM:"), 0, 'f', 0)
                   .arg(vorher, 0, 'f', 0)
            << Qt::endl;
    }
    aus << u"Ziel: Neuzeichnen unter 16 ms, Berichtsbild unter 100 ms, breiter Strich unter 2 s und 400 MB. Last "
           u"danach %1"_s.arg(last())
        << Qt::endl;
    return 0;
}
