#include "ExterneLinks.h"

#include "Links.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

bool alphanumerisch(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

QByteArray kodiert(const QString &text, const QByteArray &frei)
{
    QByteArray aus;
    for (const char c : text.toUtf8()) {
        if (alphanumerisch(c) || frei.contains(c))
            aus += c;
        else
            aus += '%' + QByteArray::number(static_cast<uchar>(c), 16).rightJustified(2, '0').toUpper();
    }
    return aus;
}

// Parsed exactly as built: no percent escape is added or taken away.
std::optional<QUrl> alsLink(const QByteArray &kodiert)
{
    const QUrl url = QUrl::fromEncoded(kodiert, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

// What a path without authority may hold besides letters and digits: unreserved, sub-delims, ":" and "@".
// "/" too, except at its start, where "//" would turn the rest into a host.
std::optional<QUrl> pfadLink(const QByteArray &schema, const QString &pfad)
{
    const QString t = pfad.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QByteArray p = kodiert(t, "-._~!$&'()*+,;=:@/"_ba);
    if (p.startsWith('/'))
        p.replace(0, 1, "%2F"_ba);
    return alsLink(schema + ':' + p);
}

} // namespace

void oeffneLink(const std::optional<QUrl> &link)
{
    if (!link)
        return;
    try {
        Links::i().oeffne(*link);
    } catch (...) {
        // Whether anything took the link is of no consequence.
    }
}

std::optional<QUrl> karteLink(const QString &adresse)
{
    if (adresse.trimmed().isEmpty())
        return std::nullopt;
    return alsLink("geo:0,0?q="_ba + kodiert(adresse, "-_.!~*'()"_ba));
}

std::optional<QUrl> telLink(const QString &nummer) { return pfadLink("tel"_ba, nummer); }

std::optional<QUrl> mailLink(const QString &adresse) { return pfadLink("mailto"_ba, adresse); }

std::optional<QUrl> webLink(const QString &website)
{
    QString t = website.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // A scheme of its own is kept and must then be http or https; "beispiel.de:8080" names a port, not one.
    static const QRegularExpression schema(uR"(^[A-Za-z][A-Za-z0-9+.\-]*:(?!\d))"_s);
    if (!schema.match(t).hasMatch())
        t.prepend(u"https://"_s);
    const QUrl url(t, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"http"_s && url.scheme() != u"https"_s) || url.host().isEmpty())
        return std::nullopt;
    return url;
}
