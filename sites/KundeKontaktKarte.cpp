/*
 * Builds the contact card as a column of DetailZeile rows through one local helper, which drops
 * every row whose text is empty. A row with a link gets its URL from a function that is called
 * only at click time and handed to oeffneLink. nummernZeile joins the customer's numbers into one
 * line.
 */
#include "KundeKontaktKarte.h"

#include "DetailZeile.h"
#include "ExterneLinks.h"

#include <QVBoxLayout>
#include <functional>

using namespace Qt::Literals::StringLiterals;

QString KundeKontaktKarte::nummernZeile(const Kunde &kunde)
{
    // Example: number "4711" alone gives "Kd-Nr. 4711". With no numbers the text is empty, so the
    // card leaves that row out.
    QStringList teile;
    if (!kunde.kundennummer.isEmpty())
        teile << u"Kd-Nr. "_s + kunde.kundennummer;
    if (!kunde.ustid.isEmpty())
        teile << u"USt-IdNr. "_s + kunde.ustid;
    if (!kunde.leitweg_id.isEmpty())
        teile << u"Leitweg-ID "_s + kunde.leitweg_id;
    return teile.join(u" · "_s);
}

KundeKontaktKarte::KundeKontaktKarte(const Kunde &kunde, QWidget *parent) : Karte(parent)
{
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 8, 0, 8);
    spalte->setSpacing(0);
    // A row that opens something says what it does after what it shows.
    auto zeile = [&](const QString &name, const QString &icon, const QString &text, const QString &aktion = {},
                     std::function<std::optional<QUrl>()> link = {}, const QString &tut = {}) {
        if (text.isEmpty())
            return;
        auto *z = new DetailZeile(icon, text, aktion);
        z->setObjectName(u"kontakt_"_s + name);
        if (!tut.isEmpty())
            z->setAccessibleName(text + u", "_s + tut);
        if (link)
            connect(z, &QAbstractButton::clicked, z, [link] { oeffneLink(link()); });
        spalte->addWidget(z);
    };
    // The full name shows only when it differs from the display name, so the card does not repeat
    // the same text.
    if (kunde.vollerName() != kunde.name)
        zeile(u"name"_s, u"person"_s, kunde.vollerName());
    // Computed once, then shown and captured by value for the map link.
    const QString adresse = kunde.adresseKomplett();
    zeile(u"adresse"_s, u"place"_s, adresse, u"map"_s, [adresse] { return karteLink(adresse); },
          u"in der Karte öffnen"_s);
    zeile(u"telefon"_s, u"phone"_s, kunde.telefon, u"call"_s, [t = kunde.telefon] { return telLink(t); },
          u"anrufen"_s);
    zeile(u"mobil"_s, u"smartphone"_s, kunde.mobil, u"call"_s, [t = kunde.mobil] { return telLink(t); },
          u"mobil anrufen"_s);
    zeile(u"email"_s, u"mail"_s, kunde.email, u"send"_s, [t = kunde.email] { return mailLink(t); },
          u"E-Mail schreiben"_s);
    zeile(u"website"_s, u"language"_s, kunde.website, u"open_in_new"_s,
          [t = kunde.website] { return webLink(t); }, u"Website öffnen"_s);
    zeile(u"nummern"_s, u"receipt"_s, nummernZeile(kunde));
    zeile(u"notizen"_s, u"notes"_s, kunde.notizen);
}
