/*
 * Builds the terms and the privacy statement as plain strings, each assembled once from a fixed
 * heading, the shared status line, the provider contact line and the numbered sections. Both
 * functions return a reference to a function-local static, so every caller reads the same object,
 * the concatenation runs only on the first call, and the reference stays valid for the rest of the
 * program.
 */
#include "RechtsTexte.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The provider's contact line, the same in both texts.
const QString anbieter = u"Varlonde Software, Musterstraße 1, 12345 Musterstadt · Telefon 01234 567890 · "
                         u"E-Mail info@varlonde.de · Web www.varlonde.de"_s;
// Inserted under both headings, so one edit here changes both texts at once.
const QString stand = u"Stand: Januar 2026"_s;

} // namespace

// On the first call the text is built in this order: heading, blank line, status line, "Anbieter:
// " with the contact line, blank line, then sections 1 to 5.
const QString &agbText()
{
    // Only the last literal of each adjacent run carries _s. This works because the compiler joins
    // adjacent string literals before applying the suffix, so each run becomes one QString. The
    // operator+ calls then join those QStrings with stand and anbieter.
    static const QString text =
        u"ALLGEMEINE GESCHÄFTSBEDINGUNGEN — Varlonde\n"
        u"\n"_s
        + stand + u"\n"_s + u"Anbieter: "_s + anbieter
        + u"\n"
          u"\n"
          u"1. Was Varlonde ist\n"
          u"Varlonde ist eine Software für Handwerksbetriebe. Du verwaltest damit deine Baustellen, dein Lager, "
          u"deine Kunden, Angebote und Rechnungen. Alle Daten, die du eingibst, bleiben auf deinen eigenen "
          u"Geräten; wir speichern sie nicht und sehen sie nicht.\n"
          u"\n"
          u"2. Updates und Support\n"
          u"Neue Versionen bekommst du über die eingebaute Update-Funktion. Wir entwickeln die App weiter und "
          u"helfen dir bei Fragen, so gut wir können. Einen Anspruch auf bestimmte Funktionen oder auf "
          u"bestimmte Antwortzeiten gibt es aber nicht.\n"
          u"\n"
          u"3. Deine Pflichten\n"
          u"Du sorgst dafür, dass deine Firmen- und Rechnungsdaten richtig und vollständig sind. Sichere deine "
          u"Daten regelmäßig mit der eingebauten Datensicherung und bewahre die Sicherung auch außerhalb des "
          u"Geräts auf. Für die Sicherheit deiner Geräte (Sperre, Virenschutz, aktuelles Betriebssystem) bist "
          u"du selbst verantwortlich.\n"
          u"\n"
          u"4. Gewährleistung und Haftung\n"
          u"Wir geben uns Mühe, dass Varlonde fehlerfrei arbeitet, können das aber nicht für jeden Fall "
          u"versprechen. Angebote, Rechnungen, E-Rechnungen und Berichte, die die App erstellt, beruhen auf "
          u"deinen Eingaben. Prüfe sie vor dem Versand; die rechtliche und steuerliche Verantwortung für diese "
          u"Dokumente liegt bei dir. Wir haften unbeschränkt bei Vorsatz und grober Fahrlässigkeit sowie bei "
          u"Verletzung von Leben, Körper oder Gesundheit. Im Übrigen haften wir nur für die Verletzung "
          u"wesentlicher Pflichten und nur in Höhe des typischerweise vorhersehbaren Schadens; für verlorene "
          u"Daten nur in dem Umfang, in dem sie mit einer regelmäßigen Datensicherung wiederherstellbar "
          u"gewesen wären.\n"
          u"\n"
          u"5. Schlussbestimmungen\n"
          u"Es gilt das Recht der Bundesrepublik Deutschland. Ist eine Bestimmung dieser Bedingungen unwirksam, "
          u"bleiben die übrigen Bestimmungen trotzdem wirksam."_s;
    // Every call returns the same static object, so comparing the addresses of two results shows
    // whether they are the same text.
    return text;
}

// Built like agbText, but with "Verantwortlich: " in front of the contact line and six sections
// instead of five.
const QString &datenschutzText()
{
    // The same literal-joining rule as in agbText applies: each run of adjacent literals ends in
    // one _s suffix.
    static const QString text =
        u"DATENSCHUTZERKLÄRUNG — Varlonde\n"
        u"\n"_s
        + stand + u"\n"_s + u"Verantwortlich: "_s + anbieter
        + u"\n"
          u"\n"
          u"1. Deine Daten bleiben bei dir\n"
          u"Alle Geschäftsdaten, die du in Varlonde eingibst — Baustellen, Kunden, Lager, Angebote, Rechnungen, "
          u"Fotos und Stunden —, liegen nur auf deinen eigenen Geräten. Es gibt keine Cloud, kein Benutzerkonto "
          u"und keine Übertragung an uns. Wenn du deinen Datenstand zwischen Handy und Computer überträgst, "
          u"geschieht das direkt über dein eigenes WLAN, ohne einen Server dazwischen.\n"
          u"\n"
          u"2. Was die App an unseren Server sendet\n"
          u"Beim Start fragt die App unseren Server, ob es eine neue Version gibt. Dabei wird aus technischen "
          u"Gründen deine IP-Adresse übertragen; wir nutzen sie nur, um die Anfrage zu beantworten. "
          u"Wenn du uns Feedback schickst, und nur dann, senden wir deinen eingegebenen Text, deinen "
          u"Firmennamen, die Kennung deiner Installation und die Versionsnummer der App.\n"
          u"\n"
          u"3. Was wir nicht tun\n"
          u"Wir nutzen keine Werbe- oder Analysedienste, verfolgen dich nicht (kein Tracking), geben keine "
          u"Daten an Dritte weiter, erstellen keine Profile und verschicken keine Newsletter.\n"
          u"\n"
          u"4. Wie lange wir Daten speichern\n"
          u"Feedback löschen wir, sobald wir es bearbeitet haben. Update-Anfragen speichern wir nicht.\n"
          u"\n"
          u"5. Deine Rechte\n"
          u"Nach der Datenschutz-Grundverordnung (DSGVO) hast du das Recht auf Auskunft, Berichtigung, "
          u"Löschung und Einschränkung der Verarbeitung deiner Daten, auf Datenübertragbarkeit und auf "
          u"Widerspruch. Außerdem kannst du dich bei einer Datenschutz-Aufsichtsbehörde beschweren. Schreib "
          u"uns einfach über die oben genannten Kontaktdaten.\n"
          u"\n"
          u"6. Datensicherheit auf deinen Geräten\n"
          u"Varlonde arbeitet offline. Weil deine Daten nur auf deinen Geräten liegen, bist du selbst für ihre "
          u"Sicherung verantwortlich. Nutze die eingebaute Datensicherung unter „Mehr“ → „Datensicherung“ und "
          u"bewahre die Sicherungsdatei zusätzlich außerhalb des Geräts auf, zum Beispiel auf einem "
          u"USB-Stick."_s;
    return text;
}
