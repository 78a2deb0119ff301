/*
 * Gathers what an interim report of a site shows and turns it into a PDF through a chain of
 * futures. The store is read at once in the caller's thread. _fotosFuerPdf then shrinks the
 * photos, the document worker adds photos and sketches and lays out the PDF, the store's thread
 * saves the report, and the worker writes the file. A shared Berichtslauf carries the state from
 * step to step. A failure before the chain starts comes back as an already failed future.
 */
#include "Zwischenbericht.h"

#include "Dokumentauftrag.h"
#include "Fehler.h"
#include "FotoFuerPdf.h"
#include "Formate.h"
#include "Geld.h"
#include "Plattform.h"
#include "Rechnungen.h"
#include "Repo.h"
#include "SkizzeBild.h"
#include "ZwischenberichtPdf.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Caps the time entries read for the single listing at 500; older ones are not shown.
constexpr int hoechstensEintraege = 500;

Zwischenberichtsdaten liesBerichtsdaten(qint64 baustelleId)
{
    Repo &repo = Repo::i();
    Zwischenberichtsdaten d;
    d.firma = repo.firma();
    const auto info = repo.baustelleInfo(baustelleId);
    if (!info)
        throw Fehler(u"Baustelle nicht gefunden."_s);
    d.baustelle = info->baustelle;
    if (d.baustelle.kunde_id)
        d.kunde = repo.kunde(*d.baustelle.kunde_id);
    const BaustellenKosten kosten = repo.baustellenKosten(baustelleId);
    for (const StundenSumme &s : kosten.stunden)
        d.arbeit << _stundenPosten(s);
    for (const MaterialPosten &m : kosten.material)
        d.material << _materialPosten(m);
    d.eintraege = repo.stundenListe(hoechstensEintraege, baustelleId);
    // Turned around so that the entries run oldest first, as eintraege is meant to hold them.
    std::reverse(d.eintraege.begin(), d.eintraege.end());
    for (const BaustellenTeil &t : repo.teileAufBaustelle(baustelleId))
        if (!t.teil.verbrauch)
            d.geraete << t;
    // The base for the change in costs since the last report; empty when there is none.
    d.letzter = repo.letzterBericht(baustelleId);
    return d;
}

// The sketches as report images, most recently changed first; one without content or whose image
// cannot be made is left out.
QList<Zwischenberichtsdaten::Skizzenbild> skizzenbilder(const QList<Skizze> &skizzen)
{
    QList<Zwischenberichtsdaten::Skizzenbild> bilder;
    for (const Skizze &s : skizzen) {
        std::optional<QByteArray> png;
        try {
            // A sketch whose conversion throws is skipped instead of failing the whole report.
            png = skizzeAlsPng(s.daten);
        } catch (const std::exception &) {
            continue;
        }
        const QImage bild = png ? QImage::fromData(*png, "PNG") : QImage();
        if (!bild.isNull())
            bilder << Zwischenberichtsdaten::Skizzenbild{s.name.isEmpty() ? u"Skizze"_s : s.name, bild};
    }
    return bilder;
}

// One report being made, from reading the store to writing the file; each step holds it.
struct Berichtslauf
{
    qint64 id = 0;
    Zwischenberichtsdaten daten;
    Dokumentbild bild;
    QList<Skizze> skizzen;
    // Oldest first, as they were taken.
    QList<BaustellenFoto> fotos;
    std::unique_ptr<PdfDatei> pdf;
    QString jetzt;
};

} // namespace

QFuture<PdfDokument> erstelleZwischenbericht(qint64 baustelleId, bool mitFotos)
{
    // Shared so that each continuation's copy of the lambda keeps the state alive until the last
    // step has run.
    auto lauf = std::make_shared<Berichtslauf>();
    QStringList pfade;
    try {
        lauf->id = baustelleId;
        lauf->daten = liesBerichtsdaten(baustelleId);
        lauf->bild = ladeDokumentbild();
        lauf->skizzen = Repo::i().skizzen(baustelleId);
        if (mitFotos) {
            lauf->fotos = Repo::i().baustellenFotos(baustelleId);
            // Turned to oldest first, and pfade is built in the same order, so photo result i
            // belongs to lauf->fotos[i].
            std::reverse(lauf->fotos.begin(), lauf->fotos.end());
            for (const BaustellenFoto &f : std::as_const(lauf->fotos))
                pfade << _fotoPfad(f.datei);
        }
    } catch (...) {
        // Any failure while reading, including Fehler for a missing site, becomes a failed future
        // instead of a throw to the caller.
        return QtFuture::makeExceptionalFuture<PdfDokument>(std::current_exception());
    }
    // The photos are shrunk side by side, the sketches drawn and the report laid out in the document
    // worker; it is stored here, where the store lives, before the file is written.
    return _fotosFuerPdf(pfade)
        .then(dokumentArbeiter(),
              [lauf](QFuture<PdfFoto> bilder) {
                  for (qsizetype i = 0; i < lauf->fotos.size(); ++i) {
                      // With fewer results than photos, the missing ones count as empty, and a
                      // photo whose image is null is left out.
                      const PdfFoto f = i < bilder.resultCount() ? bilder.resultAt(i) : PdfFoto{};
                      const BaustellenFoto &foto = lauf->fotos[i];
                      if (!f.bild.isNull())
                          lauf->daten.fotos << Zwischenberichtsdaten::Foto{foto.notiz, Dokument::_datumSchoen(foto.datum),
                                                                            f.bild, f.jpeg};
                  }
                  lauf->daten.skizzen = skizzenbilder(lauf->skizzen);
                  lauf->daten.jetzt = Plattform::jetzt();
                  lauf->pdf = setzeZwischenbericht(lauf->daten, lauf->bild);
              })
        .then(&Repo::i(),
              [lauf] {
                  // This one string is the stored report's date, and its first ten characters
                  // (yyyy-MM-dd) go into the file name.
                  lauf->jetzt = lauf->daten.jetzt.toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s);
                  // Stored before the file is written: it is the base of the next report's change.
                  Repo::i().speichereBericht(Bericht{.baustelle_id = lauf->id,
                                                     .typ = u"zwischenbericht"_s,
                                                     .datum = lauf->jetzt,
                                                     .material_kosten = Geld::euro(lauf->daten.materialCent()),
                                                     .stunden_kosten = Geld::euro(lauf->daten.arbeitCent()),
                                                     .betrag = 0});
              })
        .then(dokumentArbeiter(), [lauf] {
            const QString &name = lauf->daten.baustelle.name;
            PdfDokument d = _speichereTemp(*lauf->pdf, u"Zwischenbericht_"_s + Dokument::_dateiname(name) + u'_' +
                                                           lauf->jetzt.left(10) + u".pdf"_s,
                                           lauf->daten.firma.firma_name + u" — Zwischenbericht "_s + name);
            // The lambda copies hold lauf for as long as the future chain lives, so the PDF and
            // the images are freed here once the file is written.
            lauf->pdf.reset();
            lauf->daten = {};
            gibSpeicherZurueck();
            return d;
        });
}
