#include "KundenLinks.h"

#include "Links.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace KundenLinks {

namespace {

// Letters, digits and "-._~" stay as they are in every encoding below.
QByteArray alsPfad(const QString &text)
{
    QByteArray pfad = QUrl::toPercentEncoding(text, "!$&'()*+,;=:@/"_ba);
    // A path that began with "//" would be read as a host.
    if (pfad.startsWith('/'))
        pfad.replace(0, 1, "%2F"_ba);
    return pfad;
}

QUrl mitPfad(const QByteArray &schema, const QString &text)
{
    return QUrl::fromEncoded(schema + ':' + alsPfad(text), QUrl::StrictMode);
}

} // namespace

QUrl telefon(const QString &nummer) { return mitPfad("tel"_ba, nummer); }

QUrl email(const QString &adresse) { return mitPfad("mailto"_ba, adresse); }

QUrl karte(const QString &adresse)
{
    return QUrl::fromEncoded("geo:0,0?q="_ba + QUrl::toPercentEncoding(adresse, "!~*'()"_ba), QUrl::StrictMode);
}

std::optional<QUrl> website(const QString &text)
{
    QString adresse = text.trimmed();
    if (!adresse.startsWith(u"http"_s, Qt::CaseInsensitive)) {
        // "file:/…", "javascript:…"; a colon before a port number ("example.org:8080") is no scheme.
        static const QRegularExpression fremdesSchema(u"^[A-Za-z][A-Za-z0-9+.-]*:(?![0-9])"_s);
        if (fremdesSchema.match(adresse).hasMatch())
            return std::nullopt;
        adresse.prepend(u"https://"_s);
    }
    const QUrl url(adresse, QUrl::TolerantMode);
    if (!url.isValid() || (url.scheme() != u"http"_s && url.scheme() != u"https"_s) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

void oeffne(const std::optional<QUrl> &link)
{
    if (!link || !link->isValid())
        return;
    try {
        Links::i().oeffne(*link);
    } catch (...) {
        // Nothing is shown when no application takes the link.
    }
}

} // namespace KundenLinks
