/*
 * Makes a payment reminder for one invoice. mahnungsauftrag first refuses an invoice with nothing
 * open. It then reads the firm, the customer behind the invoice's site, the document look and the
 * current moment into one value. The returned job then lays out and saves the letter from that
 * value alone. tageUeberfaellig supplies the overdue count printed in the opening paragraph.
 */
#include "Mahnung.h"

#include "Baukasten.h"
#include "Datum.h"
#include "Dokumentbild.h"
#include "Fehler.h"
#include "Formate.h"
#include "Laendernamen.h"
#include "Plattform.h"
#include "Repo.h"

using namespace Qt::Literals::StringLiterals;
using namespace Dokument;

qint64 tageUeberfaellig(const QString &faellig, const QDateTime &jetzt)
{
    // Calendar days from the due day, as the follow-up list the reminder is made from counts them.
    const std::optional<QDate> tag = Datum::tag(faellig);
    // Datum::tag gives no day for an empty or unreadable text, and that counts as 0. The result is
    // negative while the due day is still ahead. A due day yesterday gives 1.
    return tag ? tag->daysTo(jetzt.date()) : 0;
}

namespace {

// What the letter needs from the store, read before it is laid out.
struct Mahnungsdaten
{
    Bericht rechnung;
    Firma firma;
    std::optional<Kunde> kunde;
    Dokumentbild bild;
    QDateTime jetzt;
};

PdfDokument schreibeMahnung(const Mahnungsdaten &m)
{
    const Bericht &rechnung = m.rechnung;
    const Firma &firma = m.firma;
    const std::optional<Kunde> &kunde = m.kunde;
    const Dokumentbild &bild = m.bild;
    const QDateTime &jetzt = m.jetzt;
    // The new payment date is seven days of 24 hours from now. It appears only in the payment box
    // and is never stored.
    const QDateTime zahlbarBis = jetzt.addSecs(7 * 24 * 3600);
    const qint64 tage = tageUeberfaellig(rechnung.faellig, jetzt);

    const Baukasten b(bild.akzent);
    QList<BlockPtr> inhalt =
        b.dokumentKopf(firma, bild.logo, u"ZAHLUNGS-\nERINNERUNG"_s, {u"Datum: "_s + _datumHeute()});
    inhalt << Abstand::von(16);
    // Without a known customer the letter starts straight with the salutation, with no address
    // block.
    if (kunde) {
        inhalt << Baukasten::text(kunde->name, 11);
        for (const QString &zeile : anschrift(*kunde))
            inhalt << Baukasten::text(zeile, 10);
        inhalt << Abstand::von(16);
    }
    QString absatz = u"sicher ist es Ihrer Aufmerksamkeit entgangen — die folgende Rechnung ist noch offen"_s;
    // The overdue note appears only from 1 day on, with "Tag" singular for exactly 1.
    if (tage >= 1)
        absatz += (tage == 1 ? u" (seit 1 Tag überfällig)"_s : u" (seit %1 Tagen überfällig)"_s.arg(tage));
    absatz += u". Wir bitten höflich um Ausgleich."_s;
    // A one-row table; column 3, the amount, is right-aligned.
    inhalt << Baukasten::text(u"Sehr geehrte Damen und Herren,"_s, 10) << Abstand::von(8) << Baukasten::text(absatz, 10)
           << Abstand::von(12)
           << b._tabelle({u"Rechnung"_s, u"Datum"_s, u"ursprünglich fällig"_s, u"Betrag"_s},
                         {{rechnung.nummer, _datumSchoen(rechnung.datum),
                           rechnung.faellig.isEmpty() ? u"—"_s : _datumSchoen(rechnung.faellig), _euro(rechnung.betrag)}},
                         {{3, Qt::AlignRight | Qt::AlignVCenter}})
           << Abstand::von(12) << b._summenBox({{u"Offener Betrag"_s, _euro(rechnung.betrag), true}})
           << Abstand::von(14) << b._zahlungsBox(firma, zahlbarBis.toString(Qt::ISODate), rechnung.nummer)
           << Abstand::von(10)
           << Baukasten::text(u"Sollten Sie die Zahlung bereits veranlasst haben, betrachten Sie dieses Schreiben als "
                              u"gegenstandslos."_s,
                              10);

    PdfDatei pdf(PdfInfo{u"Zahlungserinnerung "_s + rechnung.nummer, firma.firma_name, jetzt}, bild.schriften);
    // The footer lambda copies the kit and the firm, so it does not depend on this function's
    // locals while pages are drawn.
    pdf.setze(inhalt, [b, firma](int seite, int seiten) { return b._fusszeile(firma, seite, seiten); });
    return _speichereTemp(pdf, u"Zahlungserinnerung_"_s + rechnung.nummer + u".pdf"_s,
                          firma.firma_name + u" — Zahlungserinnerung "_s + rechnung.nummer);
}

} // namespace

Dokumentauftrag mahnungsauftrag(const Bericht &rechnung)
{
    // Only an open claim is dunned: not one paid, nor a progress invoice the final invoice settled.
    if (rechnung.status != u"offen"_s || !rechnung.betragZuZahlen())
        throw Fehler(u"Kein offener Betrag: keine Zahlungserinnerung nötig."_s);
    Repo &repo = Repo::i();
    Mahnungsdaten m{.rechnung = rechnung, .firma = repo.firma()};
    // The customer stays empty when the site is not found or has no customer.
    if (const auto info = repo.baustelleInfo(rechnung.baustelle_id); info && info->baustelle.kunde_id)
        m.kunde = repo.kunde(*info->baustelle.kunde_id);
    // The look is loaded here so the job's writer needs nothing from outside its captured copy.
    m.bild = ladeDokumentbild();
    m.jetzt = Plattform::jetzt();
    // The captured copy of m makes the job independent of the caller's invoice. Progress reports
    // are ignored.
    return {.schreibe = [m](const Dokumentauftrag::Fortschritt &) { return schreibeMahnung(m); }};
}

PdfDokument erstelleMahnung(const Bericht &rechnung) { return mahnungsauftrag(rechnung).sofort(); }
