/*
 * Holds the version notes for the changes screen as one fixed list. Each entry is a version string
 * with its lines of changes, and the newest version comes first. changelog builds the list once
 * and hands every caller the same object. ChangelogScreen walks the list in order and makes one
 * heading and one card for each entry.
 */
#include "Changelog.h"

using namespace Qt::Literals::StringLiterals;

const QList<ChangelogEintrag> &changelog()
{
    // A function-local static is built on the first call, and C++ makes that build happen only
    // once even when several threads call at the same time. The list then lives until the program
    // ends. Entries keep the order given here, newest first, and each line of changes becomes one
    // row on the screen.
    static const QList<ChangelogEintrag> eintraege = {
        {u"2.34.0"_s,
         {u"Neues Fenster-Layout: Navigationsleiste an der Seite ab 720 Pixeln Breite, mit Firmenname ab 1080"_s,
          u"Der gewählte Reiter bleibt beim Ändern der Fenstergröße erhalten"_s}},
        {u"2.33.0"_s,
         {u"Firmenadresse getrennt nach Straße, PLZ und Ort; der Ort wird zur PLZ vorgeschlagen"_s,
          u"E-Rechnung: Gläubiger-ID und Registereintrag in den Firmendaten"_s}},
        {u"2.32.0"_s,
         {u"Einrichtungsassistent mit Farbwahl und Synchronisations-Angebot"_s,
          u"Vier neue Farbschemata: Himmelblau, Anthrazit, Ziegelrot, Petrol"_s}},
        {u"2.31.0"_s, {u"Feedback mit Kategorien (Fehler, Wunsch, Frage)"_s}},
        {u"2.30.0"_s,
         {u"Eigene Farbe für Dokumente (PDF), unabhängig vom App-Farbschema"_s,
          u"Rechnungs-PDF mit Logo in besserer Auflösung"_s}},
        {u"2.29.0"_s,
         {u"Aufmaß-Skizzen: Flächen werden automatisch berechnet"_s,
          u"Skizzen erscheinen als Bild im Zwischenbericht"_s}},
        {u"2.28.0"_s, {u"Abnahmeprotokoll mit Unterschrift direkt auf dem Gerät"_s}},
        {u"2.27.0"_s,
         {u"Wiedervorlagen: fällige Rechnungen und Angebote erscheinen im Büro"_s,
          u"Zahlungserinnerung als PDF mit einem Tipp"_s}},
        {u"2.26.1"_s, {u"Behoben: Lagerliste sprang nach dem Buchen an den Anfang"_s}},
        {u"2.26.0"_s,
         {u"Mitarbeiter und Stunden: Stundenzettel pro Baustelle"_s,
          u"Lohnkosten fließen in die Baustellenkosten ein"_s}},
        {u"2.25.0"_s, {u"Ausgaben und Fahrten mit Beleg-Foto, Export als CSV"_s}},
        {u"2.24.0"_s,
         {u"Automatische Datensicherung beim Start, die letzten sieben bleiben erhalten"_s}},
        {u"2.23.0"_s,
         {u"Datenstand per WLAN auf ein zweites Gerät übertragen"_s,
          u"PIN-Abfrage beim Empfangen"_s}},
        {u"2.22.0"_s, {u"Angebote mit Leistungskatalog; angenommene Angebote werden zur Baustelle"_s}},
        {u"2.21.1"_s, {u"Behoben: Umlaute im Kundennamen wurden im PDF abgeschnitten"_s}},
        {u"2.21.0"_s,
         {u"E-Rechnung im Format XRechnung 3.0 zu jeder Rechnung an Kunden"_s,
          u"Hinweis, wenn für die E-Rechnung noch Angaben fehlen"_s}},
        {u"2.20.0"_s, {u"Abschlagsrechnungen; die Schlussrechnung zieht sie automatisch ab"_s}},
        {u"2.19.0"_s,
         {u"Fotodokumentation pro Baustelle mit Notizen"_s, u"Zwischenbericht als PDF, auf Wunsch mit Fotos"_s}},
        {u"2.18.0"_s, {u"Dunkles Farbschema und Umschalten zwischen Hell, Dunkel und System"_s}},
        {u"2.17.0"_s,
         {u"Standard-Katalog mit 306 Teilen für Gerüst, Putz, Farbe, Trockenbau und Werkzeug"_s,
          u"Mindestbestand und Nachbestell-Liste im Lager"_s}},
    };
    // Returns a const reference to that one list, so callers read it in place and cannot change
    // it.
    return eintraege;
}
