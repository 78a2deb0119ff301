#include "Zwischenbericht.h"

#include "Fehler.h"
#include "FotoFuerPdf.h"
#include "Formate.h"
#include "Geld.h"
#include "Plattform.h"
#include "Rechnungen.h"
#include "Repo.h"
#include "SkizzeBild.h"
#include "ZwischenberichtPdf.h"

#include <QFutureWatcher>
#include <QPromise>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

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
    std::reverse(d.eintraege.begin(), d.eintraege.end());
    for (const BaustellenTeil &t : repo.teileAufBaustelle(baustelleId))
        if (!t.teil.verbrauch)
            d.geraete << t;
    d.letzter = repo.letzterBericht(baustelleId);
    return d;
}

// The sketches as report images, most recently changed first; one without content or whose image
// cannot be made is left out.
QList<Zwischenberichtsdaten::Skizzenbild> skizzenbilder(qint64 baustelleId)
{
    QList<Zwischenberichtsdaten::Skizzenbild> bilder;
    for (const Skizze &s : Repo::i().skizzen(baustelleId)) {
        std::optional<QByteArray> png;
        try {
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

// One report being made: it lives until its future has a result or an error.
class Berichtslauf : public QObject
{
public:
    Berichtslauf(qint64 baustelleId, bool mitFotos) : m_id(baustelleId), m_mitFotos(mitFotos) { m_promise.start(); }

    QFuture<PdfDokument> future() { return m_promise.future(); }

    void starte()
    {
        try {
            m_daten = liesBerichtsdaten(m_id);
            m_bild = ladeDokumentbild();
            m_daten.skizzen = skizzenbilder(m_id);
            if (m_mitFotos) {
                m_fotos = Repo::i().baustellenFotos(m_id);
                // Oldest first, as they were taken.
                std::reverse(m_fotos.begin(), m_fotos.end());
            }
        } catch (...) {
            scheitere(std::current_exception());
            return;
        }
        naechstesFoto();
    }

private:
    // One photo at a time in the worker; each is awaited before the next starts.
    void naechstesFoto()
    {
        if (m_naechstes >= m_fotos.size()) {
            fertig();
            return;
        }
        const BaustellenFoto foto = m_fotos[m_naechstes++];
        auto *beobachter = new QFutureWatcher<PdfFoto>(this);
        connect(beobachter, &QFutureWatcherBase::finished, this, [this, beobachter, foto] {
            beobachter->deleteLater();
            const PdfFoto f = beobachter->future().resultCount() ? beobachter->result() : PdfFoto{};
            if (!f.bild.isNull())
                m_daten.fotos << Zwischenberichtsdaten::Foto{foto.notiz, Dokument::_datumSchoen(foto.datum), f.bild,
                                                             f.jpeg};
            naechstesFoto();
        });
        beobachter->setFuture(_fotoFuerPdf(foto.datei));
    }

    void fertig()
    {
        try {
            m_daten.jetzt = Plattform::jetzt();
            const auto pdf = setzeZwischenbericht(m_daten, m_bild);
            const QString jetzt = m_daten.jetzt.toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s);
            // Stored before the file is written: it is the base of the next report's change.
            Repo::i().speichereBericht(Bericht{.baustelle_id = m_id,
                                               .typ = u"zwischenbericht"_s,
                                               .datum = jetzt,
                                               .material_kosten = Geld::euro(m_daten.materialCent()),
                                               .stunden_kosten = Geld::euro(m_daten.arbeitCent()),
                                               .betrag = 0});
            const QString &name = m_daten.baustelle.name;
            m_promise.addResult(_speichereTemp(*pdf, u"Zwischenbericht_"_s + Dokument::_dateiname(name) + u'_' +
                                                         jetzt.left(10) + u".pdf"_s,
                                               m_daten.firma.firma_name + u" — Zwischenbericht "_s + name));
            m_promise.finish();
            deleteLater();
        } catch (...) {
            scheitere(std::current_exception());
        }
    }

    void scheitere(std::exception_ptr fehler)
    {
        m_promise.setException(fehler);
        m_promise.finish();
        deleteLater();
    }

    qint64 m_id;
    bool m_mitFotos;
    QPromise<PdfDokument> m_promise;
    Zwischenberichtsdaten m_daten;
    Dokumentbild m_bild;
    QList<BaustellenFoto> m_fotos;
    qsizetype m_naechstes = 0;
};

} // namespace

QFuture<PdfDokument> erstelleZwischenbericht(qint64 baustelleId, bool mitFotos)
{
    auto *lauf = new Berichtslauf(baustelleId, mitFotos);
    QFuture<PdfDokument> f = lauf->future();
    lauf->starte();
    return f;
}
