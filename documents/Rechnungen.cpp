#include "Rechnungen.h"

#include "Dokumentbild.h"
#include "Fehler.h"
#include "Formate.h"
#include "Geld.h"
#include "Plattform.h"
#include "RechnungPdf.h"
#include "Repo.h"
#include "XRechnung.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Grundlage
{
    Rechnungsdaten r;
    Dokumentbild bild;
    qint64 baustelleId = 0;
    // The open progress invoices the final invoice settles.
    QList<qint64> verrechnet;
};

std::function<void(int)> &haken()
{
    static std::function<void(int)> h;
    return h;
}

void schritt(int s)
{
    if (haken())
        haken()(s);
}

QString zeitText(const QDateTime &t) { return t.toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s); }

// Firm, site, customer and look; the dates and the due moment from the payment term.
Grundlage lies(qint64 baustelleId)
{
    Repo &repo = Repo::i();
    Grundlage g;
    g.baustelleId = baustelleId;
    Rechnungsdaten &r = g.r;
    r.firma = repo.firma();
    const auto info = repo.baustelleInfo(baustelleId);
    if (!info)
        throw Fehler(u"Baustelle nicht gefunden."_s);
    const Baustelle &b = info->baustelle;
    std::optional<Kunde> kunde;
    if (b.kunde_id)
        kunde = repo.kunde(*b.kunde_id);
    if (kunde)
        r.kunde = rechnungsKunde(*kunde);
    r.baustelle = b.name;
    r.baustellenAdresse = b.adresse;
    r.satz = r.firma.ust_satz;
    r.datum = Plattform::jetzt();
    // The time of supply is when the work recorded was done; only a site without any record of work is
    // billed from its creation to today.
    if (const auto zeitraum = repo.leistungszeitraum(baustelleId)) {
        r.periodeVon = zeitraum->first;
        r.periodeBis = zeitraum->second;
        r.leistungsbeginn = r.periodeVon.toString(Qt::ISODate);
    } else {
        r.leistungsbeginn = b.created_at;
        const QDateTime beginn = QDateTime::fromString(b.created_at, Qt::ISODateWithMs);
        r.periodeVon = beginn.isValid() ? beginn.date() : QDate::fromString(b.created_at.left(10), Qt::ISODate);
        r.periodeBis = r.datum.date();
    }
    const int tage = kunde && kunde->zahlungsziel_tage >= 1 ? kunde->zahlungsziel_tage : r.firma.zahlungsziel_tage;
    r.faellig = r.datum.addSecs(qint64(tage) * 24 * 3600);
    g.bild = ladeDokumentbild();
    return g;
}

// Stores the invoice under the next number; the job then makes its files, and its failure takes the row
// back before the error goes on.
Dokumentauftrag stelleAus(Grundlage g, const QString &typ, const QString &art, const QString &dateiPraefix)
{
    Rechnungsdaten &r = g.r;
    Bericht zeile;
    zeile.baustelle_id = g.baustelleId;
    zeile.typ = typ;
    zeile.datum = zeitText(r.datum);
    zeile.material_kosten = r.abschlag ? 0 : Geld::euro(r.materialCent());
    zeile.stunden_kosten = r.abschlag ? 0 : Geld::euro(r.arbeitCent());
    zeile.betrag = Geld::euro(r.zahlbar);
    // A claim of nothing is not open: it is settled when it is made.
    zeile.status = r.zahlbar == 0 ? u"bezahlt"_s : u"offen"_s;
    zeile.bezahlt_am = r.zahlbar == 0 ? zeile.datum : QString();
    zeile.faellig = zeitText(r.faellig);
    const Bericht gespeichert = Repo::i().speichereRechnung(zeile, r.satz, g.verrechnet);
    r.nummer = gespeichert.nummer;
    const qint64 id = *gespeichert.id;
    schritt(1);
    Dokumentauftrag auftrag;
    auftrag.schreibe = [g = std::move(g), art, dateiPraefix](const Dokumentauftrag::Fortschritt &) {
        const Rechnungsdaten &r = g.r;
        const auto pdf = setzeRechnung(r, g.bild);
        std::optional<QString> xml;
        QStringList luecken;
        if (r.kunde) {
            xml = erstelleXRechnung(r);
            luecken = fehlendeERechnungAngaben(r);
            schritt(2);
        }
        const QString datei =
            dateiPraefix + ohnePfadtrenner(r.nummer) + u'_' + Dokument::_dateiname(r.baustelle) + u".pdf"_s;
        try {
            PdfDokument d =
                _speichereTemp(*pdf, datei, r.firma.firma_name + u" — "_s + art + u' ' + r.nummer, xml, luecken);
            schritt(3);
            return d;
        } catch (...) {
            // The number goes back with the row: no e-invoice may stay behind that names it.
            if (xml)
                QFile::remove(*xml);
            throw;
        }
    };
    auftrag.abschliessen = [id] { Repo::i().rechnungFertig(id); };
    // Once the row is gone its marker goes too; should taking it back fail, the marker has the next start
    // try again.
    auftrag.zuruecknehmen = [id] {
        Repo::i().loescheBericht(id);
        Repo::i().rechnungFertig(id);
    };
    return auftrag;
}

} // namespace

Dokumentauftrag rechnungsauftrag(qint64 baustelleId)
{
    Grundlage g = lies(baustelleId);
    const BaustellenKosten kosten = Repo::i().baustellenKosten(baustelleId);
    for (const StundenSumme &s : kosten.stunden)
        g.r.arbeit << _stundenPosten(s);
    for (const MaterialPosten &m : kosten.material)
        g.r.material << _materialPosten(m);
    // Paid progress invoices are deducted; open ones are settled by the final invoice, which then asks for
    // what they asked for. One settled before by another final invoice counts no more.
    QList<Rechnungsdaten::Abschlag> abschlaege;
    const QList<Bericht> berichte = Repo::i().berichte(baustelleId);
    for (auto b = berichte.crbegin(); b != berichte.crend(); ++b) {
        const bool bezahlt = b->status == u"bezahlt"_s;
        if (b->typ != u"abschlag"_s || (!bezahlt && b->status != u"offen"_s))
            continue;
        abschlaege << Rechnungsdaten::Abschlag{b->betrag, Repo::i().ustSatzDerRechnung(b->nummer), bezahlt, b->nummer};
        if (!bezahlt)
            g.verrechnet << *b->id;
    }
    g.r.rechneSchluss(abschlaege);
    return stelleAus(std::move(g), u"rechnung"_s, u"Rechnung"_s, u"Rechnung_"_s);
}

Dokumentauftrag abschlagsauftrag(qint64 baustelleId, double brutto)
{
    if (!(brutto > 0))
        throw Fehler(u"Der Abschlag muss über 0 € liegen."_s);
    Grundlage g = lies(baustelleId);
    g.r.rechneAbschlag(brutto);
    return stelleAus(std::move(g), u"abschlag"_s, u"Abschlagsrechnung"_s, u"Abschlag_"_s);
}

void setzeRechnungsHaken(std::function<void(int schritt)> h) { haken() = std::move(h); }

PdfDokument erstelleRechnung(qint64 baustelleId) { return rechnungsauftrag(baustelleId).sofort(); }

PdfDokument erstelleAbschlag(qint64 baustelleId, double brutto) { return abschlagsauftrag(baustelleId, brutto).sofort(); }
