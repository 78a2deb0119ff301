/*
 * Two ways into the version check, both through _holeVersionsInfo: autoUpdateCheck stays silent
 * unless a newer version exists, sucheUpdate reports every outcome. Both hold the widget in a
 * QPointer, because the answer arrives later and the widget may be gone by then.
 */
#include "UpdateSuche.h"

#include "Dialoge.h"
#include "Snackbar.h"
#include "UpdateAngebot.h"
#include "VersionsVergleich.h"
#include "VersionsInfo.h"

#include <QPointer>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

void autoUpdateCheck(QWidget *kontext)
{
    if (!kontext)
        return;
    QPointer<QWidget> ziel(kontext);
    Update::_holeVersionsInfo(
        kontext,
        [ziel](const QJsonObject &info) {
            const std::optional<QString> version = Update::textFeld(info, u"version"_s);
            // A missing, malformed or not newer version ends silently.
            if (!version || !istNeuer(*version) || !ziel)
                return;
            // "Anzeigen" runs the full requested check, which fetches version.json again.
            Snackbar::einreihen(ziel, u"Update verfügbar: Version "_s + *version, u"Anzeigen"_s, [ziel] {
                if (ziel)
                    sucheUpdate(ziel);
            });
        },
        [](const QString &) {});
}

void sucheUpdate(QWidget *kontext)
{
    if (!kontext)
        return;
    QPointer<Snackbar> suche = Snackbar::zeige(kontext, u"Suche nach Updates …"_s);
    QPointer<QWidget> ziel(kontext);
    Update::_holeVersionsInfo(
        kontext,
        [ziel, suche](const QJsonObject &info) {
            const std::optional<QString> version = Update::textFeld(info, u"version"_s);
            const std::optional<QString> notizen = Update::textFeld(info, u"notizen"_s);
            const std::optional<QString> windows = Update::textFeld(info, u"windows"_s);
            // textFeld yields an empty text for a missing field and nothing only for a field of
            // another type; only the latter stops here.
            if (!version || !notizen || !windows || !ziel)
                return;
            // Empty means the field was missing or null.
            if (version->isEmpty())
                zeigeSnack(ziel, u"Ungültige version.json (Feld \"version\" fehlt)."_s);
            else if (!istNeuer(*version))
                zeigeSnack(ziel, u"Du hast die aktuelle Version (%1)."_s.arg(installierteVersion()));
            else {
                // The search is over: its message does not stay under the offer.
                if (suche)
                    suche->schliessen();
                Update::zeigeUpdateAngebot(ziel, *version, *notizen, *windows);
            }
        },
        [ziel](const QString &fehler) {
            // The widget may be gone by the time the failure arrives.
            if (ziel)
                zeigeSnack(ziel, u"Update-Prüfung fehlgeschlagen: "_s + Update::ausnahme(fehler));
        });
}
