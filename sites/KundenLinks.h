#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// The links of a customer's contact data. Stored texts may come from a restore or a transfer, so every
// link is built from its parts with percent-encoding and never by pasting the text into a link.
namespace KundenLinks {

// "tel:" and "mailto:" with the text as the link's path: what a path may not hold (blanks, "?", "#",
// "%", anything beyond ASCII) is percent-encoded as UTF-8.
QUrl telefon(const QString &nummer);
QUrl email(const QString &adresse);
// A map search "geo:0,0?q=" for the address, encoded as a URI component.
QUrl karte(const QString &adresse);
// A web page: "https://" goes in front unless the text begins with "http" (in any case). None unless the result is
// an http or https link with a host, and none for a text that names another scheme ("javascript:").
std::optional<QUrl> website(const QString &text);

// Hands the link to the system's opener; whether anything opens is not looked at.
void oeffne(const std::optional<QUrl> &link);

} // namespace KundenLinks
