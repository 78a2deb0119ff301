#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// Links into other applications (maps, telephone, e-mail, web), built from stored text that may have
// come in by restore or transfer: every piece is percent-encoded, never joined raw, and a web address
// is only taken when it is an http or https address with a host.

// Opens the link in an external application through Links; nothing happens without a link, and
// neither the answer nor any error is looked at.
void oeffneLink(const std::optional<QUrl> &link);

// "geo:0,0?q=" and the address encoded as a URI component: UTF-8 bytes percent-encoded except
// letters, digits and - _ . ! ~ * ' ( ). None for a blank address.
std::optional<QUrl> karteLink(const QString &adresse);
// "tel:" with the number as the path; what a path may not hold (blanks among it) is percent-encoded.
std::optional<QUrl> telLink(const QString &nummer);
// "mailto:" with the address as the path, encoded as telLink's; a "?" cannot add headers.
std::optional<QUrl> mailLink(const QString &adresse);
// The website with "https://" in front unless it names a scheme of its own; none unless the result
// is an http or https address with a host.
std::optional<QUrl> webLink(const QString &website);
