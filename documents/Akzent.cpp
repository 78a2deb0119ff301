/*
 * Derives a document's accent colour and three lighter tints of it, and reads that colour from the
 * settings.
 */
#include "Akzent.h"

#include "Repo.h"

using namespace Qt::Literals::StringLiterals;

QColor _aufgehellt(quint32 argb, double faktor)
{
    const auto kanal = [faktor](int wert) {
        const double c = wert / 255.0;
        // Moves the channel the given share of its distance to white. Example: 51 (0.2) at 0.82
        // becomes 0.2 + 0.8 × 0.82 = 0.856, and 255 stays 1.
        return c + (1 - c) * faktor;
    };
    return QColor::fromRgbF(float(kanal(qRed(argb))), float(kanal(qGreen(argb))), float(kanal(qBlue(argb))), 1.0f);
}

Akzent Akzent::aus(quint32 argb)
{
    return {QColor::fromRgba(argb), _aufgehellt(argb, 0.82), _aufgehellt(argb, 0.94), _aufgehellt(argb, 0.72)};
}

namespace {
std::optional<quint32> farbe(const QString &text)
{
    bool ok = false;
    // Blank or non-numeric text gives no colour. A negative number keeps its low 32 bits, so -1
    // becomes 0xFFFFFFFF.
    const qint64 wert = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return quint32(wert);
}
} // namespace

Akzent _ladeAkzent()
{
    Repo &r = Repo::i();
    auto wert = farbe(r.einstellung(u"pdf_farbe"_s));
    if (!wert)
        wert = farbe(r.einstellung(u"thema_farbe"_s));
    return Akzent::aus(wert.value_or(Akzent::standard));
}
