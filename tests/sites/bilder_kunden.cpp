// Pictures of the customer screens at phone and desktop width, to look at; not a test.
// bilder_kunden [folder]

#include "Bilder.h"
#include "KundeDetailScreen.h"
#include "KundeFormScreen.h"
#include "KundenScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "TestUmgebung.h"
#include "Thema.h"

#include <QApplication>
#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace {

using Bilder::warte;

// Saves six customers, from Anna with every field filled to ones with only a name and a phone
// number, so the list and the pages show both full and sparse entries. It returns Anna's id for
// her detail page and form.
qint64 fuelle()
{
    Repo &r = Repo::i();
    const qint64 anna = r.speichereKunde(Kunde{.name = u"Anna Berg"_s, .anrede = u"Frau"_s, .vorname = u"Anna"_s,
                                               .nachname = u"Berg"_s, .strasse = u"Hauptstraße 1"_s, .plz = u"79098"_s,
                                               .ort = u"Freiburg im Breisgau"_s, .telefon = u"0761 123456"_s,
                                               .mobil = u"0170 9876543"_s, .email = u"anna.berg@example.org"_s,
                                               .website = u"example.org"_s, .ustid = u"DE123456789"_s,
                                               .kundennummer = u"K-1042"_s,
                                               .notizen = u"Schlüssel beim Nachbarn, Hausnummer 3.\nHund ist freundlich."_s});
    r.speichereKunde(Kunde{.name = u"Bauunternehmen Falk GmbH"_s, .firma = u"Bauunternehmen Falk GmbH"_s,
                           .strasse = u"Industriestraße 12"_s, .plz = u"79106"_s, .ort = u"Freiburg"_s,
                           .telefon = u"0761 55 44 33"_s});
    // Carla's name starts with a small letter, and her address is only in the one-text field, with
    // a line break, rather than in street, postcode and town.
    r.speichereKunde(Kunde{.name = u"carla Schmidt"_s, .adresse = u"Lindenweg 3\n12345 Neustadt"_s});
    r.speichereKunde(Kunde{.name = u"Evangelische Kirchengemeinde St. Georg"_s, .strasse = u"Kirchplatz 1"_s,
                           .plz = u"79183"_s, .ort = u"Waldkirch"_s, .telefon = u"07681 2020"_s, .leitweg_id = u"991-12345-67"_s});
    r.speichereKunde(Kunde{.name = u"Heinz Müller"_s, .mobil = u"0151 1234567"_s});
    r.speichereKunde(Kunde{.name = u"Öztürk Malerbetrieb"_s, .strasse = u"Am Bahnhof 7"_s, .plz = u"77652"_s,
                           .ort = u"Offenburg"_s, .telefon = u"0781 998877"_s});
    // Anna gets two sites, one of them closed, and the first site gets a paid invoice and an open
    // progress invoice, so her page has sites and invoices to show.
    const qint64 b1 = r.speichereBaustelle(Baustelle{.name = u"Fassade Hauptstraße"_s, .adresse = u"Hauptstraße 1, 79098 Freiburg"_s, .kunde_id = anna});
    r.speichereBaustelle(Baustelle{.name = u"Gartenmauer"_s, .kunde_id = anna, .status = u"abgeschlossen"_s});
    r.speichereBericht(Bericht{.baustelle_id = b1, .typ = u"rechnung"_s, .nummer = u"RE-2026-001"_s,
                               .datum = u"2026-02-01T10:00:00.000"_s, .betrag = 4820.5, .status = u"bezahlt"_s});
    r.speichereBericht(Bericht{.baustelle_id = b1, .typ = u"abschlag"_s, .nummer = u"RE-2026-002"_s,
                               .datum = u"2026-03-01T10:00:00.000"_s, .betrag = 1500, .status = u"offen"_s});
    return anna;
}

// The name is given without folder or extension; the function puts the folder in front and ".png"
// after it.
void bild(const QString &ziel, const QString &name, QWidget *seite, QSize groesse)
{
    Navigation nav;
    nav.resize(groesse);
    nav.push(seite);
    nav.show();
    warte();
    nav.grab().save(ziel + u"/"_s + name + u".png"_s);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString ziel = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    TestUmgebung umgebung;
    umgebung.oeffneRepo();
    Thema::_ladeThema();
    richteOberflaecheEin();
    const qint64 anna = fuelle();
    // Each pass makes the list, detail and form pictures at one width, with "telefon" or "desktop"
    // in the file name.
    for (const auto &[art, groesse] : {std::pair{u"telefon"_s, QSize(412, 860)}, std::pair{u"desktop"_s, QSize(1280, 860)}}) {
        bild(ziel, u"kunden_liste_"_s + art, new KundenScreen, groesse);
        {
            // The inner block ends the window before the next picture is taken. The detail page is
            // pushed on top of the list, so it is shown as it is reached from the list.
            Navigation nav;
            nav.resize(groesse);
            nav.push(new KundenScreen);
            nav.push(new KundeDetailScreen(anna));
            nav.show();
            warte();
            nav.grab().save(ziel + u"/kunden_detail_"_s + art + u".png"_s);
        }
        // The form is filled with Anna's stored record, so it shows her existing data rather than
        // an empty new customer.
        bild(ziel, u"kunden_form_"_s + art, new KundeFormScreen(Repo::i().kunde(anna)), groesse);
    }
    // Dark mode is set only after the loop, so just two dark pictures are made, both at phone
    // width. The wait inside bild also covers the change of mode.
    themaNotifier().setzeWert({0xFFE8630A, ThemaModus::Dunkel});
    bild(ziel, u"kunden_detail_dunkel"_s, new KundeDetailScreen(anna), QSize(412, 860));
    bild(ziel, u"kunden_liste_dunkel"_s, new KundenScreen, QSize(412, 860));
    return 0;
}
