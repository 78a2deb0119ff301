#include "Werte.h"

#include "Fehler.h"

#include <QLocale>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Werte {

namespace {
bool leer(const QVariantMap &m, const QString &spalte, QVariant &v)
{
    const auto it = m.constFind(spalte);
    if (it == m.cend() || it->isNull() || !it->isValid())
        return true;
    v = *it;
    return false;
}
} // namespace

std::optional<qint64> id(const QVariantMap &m, const QString &spalte)
{
    QVariant v;
    if (leer(m, spalte, v))
        return std::nullopt;
    return v.toLongLong();
}

QString pflichtText(const QVariantMap &m, const QString &spalte)
{
    QVariant v;
    if (leer(m, spalte, v))
        throw Fehler(u"Pflichtfeld fehlt: "_s + spalte);
    return v.toString();
}

QString text(const QVariantMap &m, const QString &spalte, const QString &sonst)
{
    QVariant v;
    return leer(m, spalte, v) ? sonst : v.toString();
}

std::optional<QString> optText(const QVariantMap &m, const QString &spalte)
{
    QVariant v;
    if (leer(m, spalte, v))
        return std::nullopt;
    return v.toString();
}

int ganz(const QVariantMap &m, const QString &spalte, int sonst)
{
    QVariant v;
    if (leer(m, spalte, v))
        return sonst;
    if (v.typeId() == QMetaType::Double)
        return static_cast<int>(std::trunc(v.toDouble()));
    return static_cast<int>(v.toLongLong());
}

std::optional<int> optGanz(const QVariantMap &m, const QString &spalte)
{
    QVariant v;
    if (leer(m, spalte, v))
        return std::nullopt;
    return ganz(m, spalte);
}

double zahl(const QVariantMap &m, const QString &spalte, double sonst)
{
    QVariant v;
    return leer(m, spalte, v) ? sonst : v.toDouble();
}

bool flag(const QVariantMap &m, const QString &spalte)
{
    QVariant v;
    return !leer(m, spalte, v) && v.toDouble() != 0;
}

std::optional<double> leseZahl(const QString &text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<qint64> leseGanzzahl(const QString &text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

QString schreibeZahl(double wert)
{
    QString s = QString::number(wert, 'g', QLocale::FloatingPointShortest);
    if (std::isfinite(wert) && !s.contains(u'.') && !s.contains(u'e'))
        s += u".0"_s;
    return s;
}

} // namespace Werte
