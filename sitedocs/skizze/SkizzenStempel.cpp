#include "SkizzenStempel.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QThreadStorage>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace SkizzenStempel {

namespace {

// Caches are per thread: QFont and QImage are not to be shared between threads unguarded. Each holds at
// most so many looks and so many bytes of pictures; a disc larger than a stamp is drawn as a shape. They
// live in Qt's storage of the thread, which Qt empties as the thread ends: on Windows this toolchain runs
// a thread_local's destructor after the thread's storage is gone, so a document worker that had measured
// a label corrupted the heap as it ended.
constexpr qsizetype grenze = 2000;
constexpr qsizetype grenzeBytes = 16 * 1024 * 1024;
constexpr double maxStempelRadius = 32;
constexpr double maxStempelFlaeche = 256 * 1024; // device pixels of one label

QFont schrift(int pixel, bool fett)
{
    QFont f = QGuiApplication::font();
    f.setPixelSize(pixel);
    f.setWeight(fett ? QFont::Bold : QFont::Medium);
    return f;
}

// The device's pixels per logical pixel when stamping is safe: a raster target without rotation or shear.
std::optional<double> stempelSkala(const QPainter &p)
{
    const QPaintEngine *engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return std::nullopt;
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() <= 0 || t.m11() != t.m22())
        return std::nullopt;
    return t.m11();
}

// One look: a text (empty for a disc), its size in pixels or the disc's radius, its colours and the scale.
struct Aussehen
{
    QString text;
    double groesse;
    bool fett;
    QRgb farbe;
    QRgb hintergrund;
    double skala;
    bool operator==(const Aussehen &) const = default;
};

size_t qHash(const Aussehen &a, size_t seed = 0)
{
    return qHashMulti(seed, a.text, a.groesse, a.fett, a.farbe, a.hintergrund, a.skala);
}

qsizetype bytes(const QSizeF &) { return 0; }
qsizetype bytes(const QImage &bild) { return bild.sizeInBytes(); }

template <typename K, typename T>
struct Vorrat
{
    QHash<K, T> eintraege;
    qsizetype belegt = 0;
};

template <typename K, typename T, typename F>
const T &merke(Vorrat<K, T> &vorrat, const K &schluessel, F mache)
{
    if (const auto it = vorrat.eintraege.constFind(schluessel); it != vorrat.eintraege.cend())
        return *it;
    T neu = mache();
    const qsizetype groesse = bytes(neu);
    if (vorrat.eintraege.size() >= grenze || vorrat.belegt + groesse > grenzeBytes) {
        vorrat.eintraege.clear();
        vorrat.belegt = 0;
    }
    vorrat.belegt += groesse;
    return *vorrat.eintraege.insert(schluessel, std::move(neu));
}

// Far beyond any device, where converting to whole pixels would overflow (or at a position that is no
// number), nothing is drawn: none of it could be seen.
constexpr double weitWeg = 1e7;

bool zeichenbar(const QPainter &p, const QRectF &feld)
{
    const QRectF geraet = p.deviceTransform().mapRect(feld);
    return std::abs(geraet.left()) < weitWeg && std::abs(geraet.right()) < weitWeg && std::abs(geraet.top()) < weitWeg
           && std::abs(geraet.bottom()) < weitWeg;
}

void maleLabel(QPainter &p, const QPointF &oben, const Beschriftung &b, const QSizeF &groesse)
{
    p.setPen(Qt::NoPen);
    p.setBrush(b.hintergrund);
    p.drawRoundedRect(QRectF(oben.x() - 3, oben.y() - 1, groesse.width() + 6, groesse.height() + 2), 3, 3);
    p.setFont(schrift(b.pixel, b.fett));
    p.setPen(b.farbe);
    p.drawText(QRectF(oben, groesse), Qt::AlignLeft | Qt::AlignTop, b.text);
}

} // namespace

QSizeF textGroesse(const QString &text, int pixel, bool fett)
{
    static QThreadStorage<Vorrat<Aussehen, QSizeF>> vorraete;
    auto &vorrat = vorraete.localData();
    return merke(vorrat, Aussehen{text, double(pixel), fett, 0, 0, 1},
                 [&] { return QFontMetricsF(schrift(pixel, fett)).size(0, text); });
}

void label(QPainter &p, QPointF oben, const Beschriftung &b, bool zentriert)
{
    const QSizeF groesse = textGroesse(b.text, b.pixel, b.fett);
    if (zentriert)
        oben -= QPointF(groesse.width() / 2, groesse.height() / 2);
    const QSizeF aussen(groesse.width() + 6, groesse.height() + 2);
    if (!zeichenbar(p, QRectF(oben - QPointF(3, 1), aussen)))
        return;
    const std::optional<double> skala = stempelSkala(p);
    if (!skala || !(aussen.width() * aussen.height() * *skala * *skala <= maxStempelFlaeche)) {
        maleLabel(p, oben, b, groesse);
        return;
    }
    static QThreadStorage<Vorrat<Aussehen, QImage>> vorraete;
    auto &vorrat = vorraete.localData();
    const Aussehen k{b.text, double(b.pixel), b.fett, b.farbe.rgba(), b.hintergrund.rgba(), *skala};
    const QImage &bild = merke(vorrat, k, [&] {
        QImage i(QSize(int(std::ceil(aussen.width() * *skala)), int(std::ceil(aussen.height() * *skala))),
                 QImage::Format_ARGB32_Premultiplied);
        i.setDevicePixelRatio(*skala);
        i.fill(Qt::transparent);
        QPainter ip(&i);
        ip.setRenderHint(QPainter::Antialiasing);
        maleLabel(ip, QPointF(3, 1), b, groesse);
        return i;
    });
    p.drawImage(oben - QPointF(3, 1), bild);
}

void scheibe(QPainter &p, const QPointF &mitte, double radius, const QColor &farbe)
{
    if (!zeichenbar(p, QRectF(mitte.x() - radius, mitte.y() - radius, 2 * radius, 2 * radius)))
        return;
    const std::optional<double> skala = stempelSkala(p);
    if (!skala || !(radius * *skala <= maxStempelRadius)) {
        p.setPen(Qt::NoPen);
        p.setBrush(farbe);
        p.drawEllipse(mitte, radius, radius);
        return;
    }
    static QThreadStorage<Vorrat<Aussehen, QImage>> vorraete;
    auto &vorrat = vorraete.localData();
    const double halb = radius + 1;
    const QImage &bild = merke(vorrat, Aussehen{QString(), radius, false, farbe.rgba(), 0, *skala}, [&] {
            const int seite = int(std::ceil(2 * halb * *skala));
            QImage i(seite, seite, QImage::Format_ARGB32_Premultiplied);
            i.setDevicePixelRatio(*skala);
            i.fill(Qt::transparent);
            QPainter ip(&i);
            ip.setRenderHint(QPainter::Antialiasing);
            ip.setPen(Qt::NoPen);
            ip.setBrush(farbe);
            ip.drawEllipse(QPointF(halb, halb), radius, radius);
            return i;
        });
    p.drawImage(mitte - QPointF(halb, halb), bild);
}

} // namespace SkizzenStempel
