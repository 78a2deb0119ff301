/*
 * Lays out an offer as a PDF. angebotsauftrag reads firm, offer, its items, the client and the
 * document look into Angebotsdaten, and the job it returns passes that copy to schreibeAngebot.
 * Line totals and the net, VAT and total amounts all come from one AngebotSumme, so the table and
 * the sum box show the same amounts. The file is saved through _speichereTemp under a name built
 * from offer number and project.
 */
#include "AngebotPdf.h"

#include "AngebotSumme.h"
#include "Baukasten.h"
#include "Dokumentbild.h"
#include "Fehler.h"
#include "Formate.h"
#include "Laendernamen.h"
#include "Plattform.h"
#include "Repo.h"

using namespace Qt::Literals::StringLiterals;
using namespace Dokument;

namespace {

// What the offer document needs from the store, read before it is laid out.
struct Angebotsdaten
{
    Firma firma;
    Angebot angebot;
    QList<AngebotPosten> posten;
    std::optional<Kunde> kunde;
    Dokumentbild bild;
};

PdfDokument schreibeAngebot(const Angebotsdaten &d)
{
    const Firma &firma = d.firma;
    const Angebot &a = d.angebot;
    const QList<AngebotPosten> &posten = d.posten;
    const std::optional<Kunde> &kunde = d.kunde;
    const Dokumentbild &bild = d.bild;

    const double satz = firma.ust_satz;
    const AngebotSumme summe = AngebotSumme::von(posten, satz);
    const QDateTime jetzt = Plattform::jetzt();
    // This is 30 × 24 × 3600 = 2,592,000 seconds after now; only its date is printed.
    const QDateTime gueltigBis = jetzt.addSecs(30 * 24 * 3600);

    const Baukasten b(bild.akzent);
    QList<BlockPtr> inhalt = b.dokumentKopf(firma, bild.logo, u"ANGEBOT"_s,
                                            {u"Angebots-Nr.: "_s + a.nummer, u"Datum: "_s + _datumHeute()});
    QStringList fuer;
    // Without a client, the recipient column shows a dash.
    if (kunde)
        fuer << kunde->name << anschrift(*kunde);
    else
        fuer << u"—"_s;
    inhalt << Abstand::von(16) << b._zweiSpalten(u"Für"_s, fuer, u"Bauvorhaben"_s, {a.bauvorhaben, a.adresse})
           << Abstand::von(14);
    if (!a.notiz.isEmpty())
        inhalt << Baukasten::text(a.notiz, 10) << Abstand::von(12);

    QList<QStringList> zeilen;
    // summe.zeilen holds one amount per item in the same order, so index i links a row to its line
    // total.
    for (qsizetype i = 0; i < posten.size(); ++i) {
        const AngebotPosten &p = posten[i];
        zeilen << QStringList{QString::number(i + 1), p.bezeichnung, AngebotSumme::menge(p), p.einheit,
                              AngebotSumme::preis(p), _euroCent(summe.zeilen[i])};
    }
    const Qt::Alignment mitte = Qt::AlignVCenter;
    inhalt << b._abschnitt(u"Leistungsverzeichnis"_s)
           << b._tabelle({u"Pos."_s, u"Leistung"_s, u"Menge"_s, u"Einheit"_s, u"Einzelpreis"_s, u"Gesamt"_s}, zeilen,
                         {{0, Qt::AlignLeft | mitte},
                          {2, Qt::AlignRight | mitte},
                          {3, Qt::AlignLeft | mitte},
                          {4, Qt::AlignRight | mitte},
                          {5, Qt::AlignRight | mitte}});

    QList<Summenzeile> summen{{u"Nettobetrag"_s, _euroCent(summe.netto)}};
    // A rate of 0 or less leaves out the VAT row. AngebotSumme then has ust 0, so the total equals
    // the net amount.
    if (satz > 0)
        summen << Summenzeile{u"zzgl. "_s + _prozent(satz) + u" % USt."_s, _euroCent(summe.ust)};
    summen << Summenzeile{u"Angebotssumme"_s, _euroCent(summe.summe), true};
    inhalt << Abstand::von(14) << b._summenBox(summen) << Abstand::von(18)
           << Baukasten::text(u"Dieses Angebot ist gültig bis "_s + _datumSchoen(gueltigBis.toString(Qt::ISODate)) +
                                  u". Alle Preise verstehen sich als Richtpreise nach Aufmaß; Ausführung nach Absprache."_s,
                              9, Baukasten::grau)
           << Abstand::von(12) << Baukasten::text(u"Wir freuen uns auf Ihren Auftrag!"_s, 10);

    // jetzt is also the PDF's creation time, the same instant the validity is counted from.
    PdfDatei pdf(PdfInfo{u"Angebot "_s + a.nummer, firma.firma_name, jetzt}, bild.schriften);
    pdf.setze(inhalt, [b, firma](int seite, int seiten) { return b._fusszeile(firma, seite, seiten); });
    return _speichereTemp(pdf, u"Angebot_"_s + ohnePfadtrenner(a.nummer) + u'_' + _dateiname(a.bauvorhaben) + u".pdf"_s,
                          firma.firma_name + u" — Angebot "_s + a.nummer);
}

} // namespace

Dokumentauftrag angebotsauftrag(qint64 angebotId)
{
    Repo &repo = Repo::i();
    Angebotsdaten d{.firma = repo.firma()};
    const std::optional<Angebot> angebot = repo.angebot(angebotId);
    // An unknown offer throws here, before any job exists.
    if (!angebot)
        throw Fehler(u"Angebot nicht gefunden."_s);
    d.angebot = *angebot;
    d.posten = repo.angebotPosten(angebotId);
    if (d.angebot.kunde_id)
        d.kunde = repo.kunde(*d.angebot.kunde_id);
    d.bild = ladeDokumentbild();
    // d is captured by value; the progress argument is unused.
    return {.schreibe = [d](const Dokumentauftrag::Fortschritt &) { return schreibeAngebot(d); }};
}

// Builds the job and runs it at once.
PdfDokument erstelleAngebotPdf(qint64 angebotId) { return angebotsauftrag(angebotId).sofort(); }
