/*
 * Shows the acceptance form for one site, collects its inputs and saves them together with the
 * customer's signature. Saving first validates the inputs and waits for the PNG future from the
 * signature controller. It then writes the image under a fresh name, stores the acceptance through
 * Repo and starts the PDF, and the page closes only when the PDF succeeds. m_speichert blocks a
 * second save while one is running. m_gespeichert remembers the stored acceptance, so a retry
 * after a failed PDF updates that record instead of adding another.
 */
#include "AbnahmeFormularScreen.h"

#include "Eingabewache.h"
#include "Abnahmeprotokoll.h"
#include "Datumwahl.h"
#include "Dialoge.h"
#include "DokuSymbole.h"
#include "FeldRahmen.h"
#include "Fehler.h"
#include "Formate.h"
#include "Icon.h"
#include "Karte.h"
#include "Klartext.h"
#include "Knoepfe.h"
#include "Navigation.h"
#include "PdfDokument.h"
#include "PdfOptionen.h"
#include "Plattform.h"
#include "Repo.h"
#include "SegmentKnoepfe.h"
#include "SignaturController.h"
#include "SignaturFeld.h"
#include "Spalte.h"
#include "TextFeld.h"
#include "Thema.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Range that the date picker allows, for both the acceptance date and the rework deadline.
const QDate fruehestens(2020, 1, 1);
const QDate spaetestens(2100, 1, 1);

const QString speichernText = u"Abnahme speichern & PDF"_s;

// ISO date text, as stored in the acceptance and passed to _datumSchoen.
QString isoDatum(const QDate &tag) { return tag.toString(Qt::ISODate); }

// A fixed 24×24 symbol painted in the theme's onSurfaceVariant colour.
class FeldSymbol : public QWidget
{
public:
    explicit FeldSymbol(char32_t glyph) : m_glyph(glyph) { setFixedSize(24, 24); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        Icon::male(p, QRectF(rect()), m_glyph, Thema::i().rollen().onSurfaceVariant);
    }

private:
    char32_t m_glyph;
};

// A text of several lines in the field container that grows with its content between two heights.
QPlainTextEdit *mehrzeilig(const QString &hinweis, int minZeilen, int maxZeilen, FeldRahmen **rahmen,
                           const QString &label)
{
    auto *text = new QPlainTextEdit;
    text->setPlaceholderText(hinweis);
    text->setTabChangesFocus(true);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    *rahmen = new FeldRahmen(label, text);
    FeldRahmen *r = *rahmen;
    // Resizes the editor from the layout's size. With 2 to 3 lines: empty text stays at 2, and
    // five lines are clamped to 3, giving 3 × lineSpacing + 4 pixels. The frame is then told its
    // geometry changed so the column lays out again.
    const auto passe = [text, r, minZeilen, maxZeilen](const QSizeF &groesse) {
        // The plain text layout measures its height in lines.
        const int zeilen = qBound(minZeilen, int(groesse.height()), maxZeilen);
        text->setFixedHeight(zeilen * text->fontMetrics().lineSpacing() + 4);
        r->updateGeometry();
    };
    QObject::connect(text->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, text,
                     passe);
    // The first call sets the minimum height before any text exists.
    passe(QSizeF(0, minZeilen));
    return text;
}

QPushButton *datumKnopf()
{
    // The text stays empty here; setzeDatum or the caller fills it in.
    auto *k = Knoepfe::text(QString());
    k->setIcon(Icon::icon(Icon::calendarToday, [](const FarbRollen &r) { return r.primary; }));
    k->setIconSize(QSize(18, 18));
    return k;
}

// The error inside a future from a worker, as it was thrown there.
QByteArray ergebnis(const QFuture<QByteArray> &f)
{
    // An exception thrown in a QtConcurrent task comes back wrapped in QUnhandledException.
    // Rethrowing the inner one lets the caller's catch see its original type and text. A wrapper
    // without an inner exception becomes a generic Fehler.
    try {
        return f.result();
    } catch (const QUnhandledException &u) {
        if (u.exception())
            std::rethrow_exception(u.exception());
        throw Fehler(u"Die Unterschrift konnte nicht gezeichnet werden."_s);
    }
}

} // namespace

AbnahmeFormularScreen::AbnahmeFormularScreen(const Baustelle &baustelle, QWidget *parent)
    : Seite(u"Abnahmeprotokoll"_s, parent), m_baustelle(baustelle), m_datum(Plattform::jetzt())
{
    m_signatur = new SignaturController(this);

    QScrollArea *bereich = seitenFlaeche();
    auto *innen = new QWidget;
    QVBoxLayout *spalte = zentrierteSpalte(innen);
    spalte->setSpacing(16);
    bereich->setWidget(innen);

    // 1. The site with the acceptance date.
    auto *karte = new Karte;
    karte->setObjectName(u"BaustellenKarte"_s);
    auto *kz = new QHBoxLayout(karte);
    kz->setContentsMargins(16, 12, 8, 12);
    kz->setSpacing(16);
    kz->addWidget(new FeldSymbol(DokuSymbole::haus), 0, Qt::AlignVCenter);
    auto *texte = new QVBoxLayout;
    texte->setSpacing(2);
    auto *name = klartextLabel(baustelle.name, u"titelMittel"_s);
    texte->addWidget(name);
    if (!baustelle.adresse.isEmpty())
        texte->addWidget(klartextLabel(baustelle.adresse, u"gedaempft"_s));
    kz->addLayout(texte, 1);
    m_datumKnopf = datumKnopf();
    m_datumKnopf->setObjectName(u"AbnahmeDatum"_s);
    // false picks the acceptance date, true the rework deadline.
    connect(m_datumKnopf, &QPushButton::clicked, this, [this] { _datumWaehlen(false); });
    kz->addWidget(m_datumKnopf, 0, Qt::AlignVCenter);
    karte->setAccessibleName(baustelle.adresse.isEmpty() ? baustelle.name : baustelle.name + u", "_s + baustelle.adresse);
    spalte->addWidget(karte);

    // 2. The accepted work.
    FeldRahmen *leistungRahmen = nullptr;
    m_leistung = mehrzeilig(u"Leer lassen = „Sämtliche beauftragten Arbeiten“"_s, 2, 3, &leistungRahmen,
                            u"Abgenommene Leistung"_s);
    m_leistung->setObjectName(u"Leistung"_s);
    spalte->addWidget(leistungRahmen);

    // 3. With or without defects.
    m_ergebnis = new SegmentKnoepfe({u"Ohne Mängel"_s, u"Mit Mängeln"_s});
    m_ergebnis->setObjectName(u"Ergebnis"_s);
    m_ergebnis->setzeSymbol(0, DokuSymbole::haken);
    m_ergebnis->setzeSymbol(1, Icon::warning);
    // Starts on "Ohne Mängel", which matches the defects block being hidden further down.
    m_ergebnis->setzeAuswahl(0);
    // Index 1 is "Mit Mängeln".
    connect(m_ergebnis, &SegmentKnoepfe::gewaehlt, this, [this](int i) { _zeigeMaengel(i == 1); });
    spalte->addWidget(m_ergebnis);

    // 4. The defects and the rework deadline, kept while hidden.
    m_maengelBlock = new QWidget;
    auto *mb = new QVBoxLayout(m_maengelBlock);
    mb->setContentsMargins(0, 0, 0, 0);
    mb->setSpacing(8);
    FeldRahmen *maengelRahmen = nullptr;
    m_maengel = mehrzeilig(u"z. B. Putz im Flur nachbessern, Ecke Küche …"_s, 2, 4, &maengelRahmen,
                           u"Festgestellte Mängel"_s);
    m_maengel->setObjectName(u"Maengel"_s);
    mb->addWidget(maengelRahmen);
    auto *bisZeile = new QHBoxLayout;
    bisZeile->setContentsMargins(4, 0, 0, 0);
    bisZeile->addWidget(klartextLabel(u"Nachbesserung bis"_s, u"gedaempft"_s, false));
    bisZeile->addStretch();
    m_bisKnopf = datumKnopf();
    m_bisKnopf->setObjectName(u"NachbesserungBis"_s);
    m_bisKnopf->setText(u"Datum wählen"_s);
    m_bisKnopf->setAccessibleName(u"Nachbesserung bis, Datum wählen"_s);
    connect(m_bisKnopf, &QPushButton::clicked, this, [this] { _datumWaehlen(true); });
    bisZeile->addWidget(m_bisKnopf);
    mb->addLayout(bisZeile);
    // Hiding keeps the typed defects and the deadline. _eingaben only leaves them out of the
    // record while "Ohne Mängel" is chosen.
    m_maengelBlock->hide();
    spalte->addWidget(m_maengelBlock);

    // 5. The signer.
    m_unterzeichner = new TextFeld(u"Unterzeichner (Auftraggeber)"_s);
    m_unterzeichner->setObjectName(u"Unterzeichner"_s);
    spalte->addWidget(m_unterzeichner);

    // 6, 7. The signature.
    auto *kopf = new QHBoxLayout;
    kopf->setContentsMargins(4, 0, 0, 0);
    kopf->addWidget(klartextLabel(u"Unterschrift Auftraggeber"_s, u"titelMittel"_s, false), 1);
    auto *leeren = Knoepfe::text(u"Feld leeren"_s);
    leeren->setObjectName(u"FeldLeeren"_s);
    leeren->setIcon(Icon::icon(DokuSymbole::wiederholen, [](const FarbRollen &r) { return r.primary; }));
    leeren->setIconSize(QSize(18, 18));
    connect(leeren, &QPushButton::clicked, m_signatur, &SignaturController::leeren);
    kopf->addWidget(leeren);
    spalte->addLayout(kopf);
    m_signaturFeld = new SignaturFeld(m_signatur, 190);
    spalte->addWidget(m_signaturFeld);

    // 8. What the signature confirms.
    auto *rechtlich =
        klartextLabel(u"Mit der Unterschrift bestätigt der Auftraggeber die Abnahme der Leistung (§ 640 BGB)."_s,
                      u"klein"_s);
    spalte->addWidget(rechtlich);

    // 9. Saving.
    m_speichern = Knoepfe::gefuellt(QString());
    m_speichern->setAccessibleName(speichernText);
    m_speichern->setObjectName(u"AbnahmeSpeichern"_s);
    m_speichern->setIcon(Icon::icon(Icon::check, [](const FarbRollen &r) { return r.onPrimary; }));
    m_speichern->setMinimumHeight(48);
    connect(m_speichern, &QPushButton::clicked, this, &AbnahmeFormularScreen::_speichern);
    spalte->addWidget(m_speichern);
    spalte->addStretch();
    setzeInhalt(bereich);
    // The date button gets its text only now that it exists, and _setzeSpeichert gives the save
    // button its first label.
    setzeDatum(m_datum.date());
    _setzeSpeichert(false);

    if (baustelle.kunde_id) {
        // Fills only an empty field: a name typed meanwhile stays.
        try {
            // A failed lookup is swallowed; the form then opens without a prefilled signer.
            const auto kunde = Repo::i().kunde(*baustelle.kunde_id);
            if (kunde && m_unterzeichner->text().isEmpty())
                m_unterzeichner->setText(kunde->name);
        } catch (const std::exception &) {
            // Without the customer the signer is typed.
        }
    }
    // A signature drawn counts as much as a field typed in; once stored (its document may have failed),
    // nothing is lost by leaving.
    auto *wache = new Eingabewache(this);
    // Leaving asks for confirmation only while nothing is stored and either a watched input has
    // changed or a signature exists.
    setzeVerwerfenFrage([this, wache] { return !m_gespeichert && (wache->geaendert() || !m_signatur->istLeer()); });
}

void AbnahmeFormularScreen::setzeDatum(const QDate &tag)
{
    m_datum.setDate(tag);
    // The button shows the date through Dokument::_datumSchoen from its ISO text. setDate leaves
    // the time part of m_datum as set in the constructor.
    m_datumKnopf->setText(Dokument::_datumSchoen(isoDatum(m_datum.date())));
    m_datumKnopf->setAccessibleName(u"Abnahmedatum "_s + m_datumKnopf->text());
}

void AbnahmeFormularScreen::setzeNachbesserungBis(const QDate &tag)
{
    m_nachbesserungBis = tag;
    m_bisKnopf->setText(Dokument::_datumSchoen(isoDatum(tag)));
    m_bisKnopf->setAccessibleName(u"Nachbesserung bis "_s + m_bisKnopf->text());
}

void AbnahmeFormularScreen::_zeigeMaengel(bool mitMaengeln)
{
    m_mitMaengeln = mitMaengeln;
    m_maengelBlock->setVisible(mitMaengeln);
}

void AbnahmeFormularScreen::_datumWaehlen(bool nachbesserung)
{
    // The deadline picker starts on the chosen deadline or, when none is set, on today. The
    // acceptance date picker starts on the current acceptance date.
    const QDate start = nachbesserung ? m_nachbesserungBis.value_or(Plattform::jetzt().date()) : m_datum.date();
    QPointer<AbnahmeFormularScreen> form(this);
    waehleDatum(this, start, fruehestens, spaetestens, [form, nachbesserung](const QDate &tag) {
        // The picker answers later, so a form that has been destroyed or hidden by then ignores
        // the choice.
        if (!form || !form->isVisible())
            return;
        if (nachbesserung)
            form->setzeNachbesserungBis(tag);
        else
            form->setzeDatum(tag);
    });
}

Abnahme AbnahmeFormularScreen::_eingaben() const
{
    Abnahme a;
    // A site without an id gives 0.
    a.baustelle_id = m_baustelle.id.value_or(0);
    a.datum = isoDatum(m_datum.date());
    a.leistung = m_leistung->toPlainText().trimmed();
    // Defects and deadline go in only with "Mit Mängeln". Otherwise the text kept in the hidden
    // block is dropped from the record.
    if (m_mitMaengeln) {
        a.maengel = m_maengel->toPlainText().trimmed();
        if (m_nachbesserungBis)
            a.nachbesserung_bis = isoDatum(*m_nachbesserungBis);
    }
    a.unterzeichner = m_unterzeichner->text().trimmed();
    return a;
}

// Disables the button and swaps its text and accessible name while a save runs. _speichern checks
// m_speichert to ignore a second tap.
void AbnahmeFormularScreen::_setzeSpeichert(bool an)
{
    m_speichert = an;
    m_speichern->setEnabled(!an);
    Knoepfe::setzeText(m_speichern, an ? u"Wird gespeichert …"_s : speichernText);
    m_speichern->setAccessibleName(an ? u"Wird gespeichert …"_s : speichernText);
}

void AbnahmeFormularScreen::_speichern()
{
    if (m_speichert)
        return;
    // The checks run in this order and stop at the first failure, each with its own snack: defects
    // when marked, then signer, then signature.
    if (m_mitMaengeln && m_maengel->toPlainText().trimmed().isEmpty()) {
        zeigeSnack(this, u"Bitte die festgestellten Mängel eintragen."_s);
        return;
    }
    if (m_unterzeichner->text().trimmed().isEmpty()) {
        zeigeSnack(this, u"Bitte den Namen des Unterzeichners eintragen."_s);
        return;
    }
    if (m_signatur->istLeer()) {
        zeigeSnack(this, u"Bitte im Feld unterschreiben lassen."_s);
        return;
    }
    _setzeSpeichert(true);
    // The watcher goes with the form: a form left meanwhile writes nothing.
    auto *beobachter = new QFutureWatcher<QByteArray>(this);
    // Runs on the GUI thread once the PNG future finishes. Any exception from the signature or
    // from _speichereMit shows a snack if the form is still visible and re-enables the button. On
    // success, the PDF's fertig callback re-enables the button instead.
    connect(beobachter, &QFutureWatcherBase::finished, this, [this, beobachter] {
        beobachter->deleteLater();
        try {
            _speichereMit(ergebnis(beobachter->future()));
        } catch (const std::exception &e) {
            if (isVisible())
                zeigeSnack(this, fehlerMeldung(e));
            _setzeSpeichert(false);
        }
    });
    // Setting the future only after connecting means the handler is already in place when finished
    // is emitted.
    beobachter->setFuture(m_signatur->alsPng());
}

void AbnahmeFormularScreen::_speichereMit(const QByteArray &png)
{
    Repo &repo = Repo::i();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(repo.bilderPfad()))
        throw Fehler(u"Der Bilder-Ordner konnte nicht angelegt werden: "_s + repo.bilderPfad());
    // Never over an image that is there already: it may be named by another acceptance.
    qint64 ms = Plattform::jetzt().toMSecsSinceEpoch();
    QString name;
    QString pfad;
    // Tries millisecond-stamped names upward until one is free: if abnahme_1000.png exists,
    // abnahme_1001.png is tried next.
    do {
        name = u"abnahme_"_s + QString::number(ms++) + u".png"_s;
        pfad = Plattform::pfad(repo.bilderPfad(), name);
    } while (QFile::exists(pfad));
    schreibeDateiAtomar(pfad, png);

    // A second attempt after a failed protocol updates the acceptance stored by the first, so there is
    // never a second acceptance (nor a second follow-up) for one signing.
    Abnahme a = _eingaben();
    a.unterschrift_datei = name;
    std::optional<QString> altesBild;
    // On a retry, the id and created_at of the first save are reused so the repository updates
    // that record. That record's image is noted for removal.
    if (m_gespeichert) {
        a.id = m_gespeichert->id;
        a.created_at = m_gespeichert->created_at;
        altesBild = m_gespeichert->unterschrift_datei;
    }
    try {
        a.id = repo.speichereAbnahme(a);
    } catch (...) {
        // If storing fails, the new image is deleted so no file is left for an acceptance that was
        // not stored. The error then reaches the finished handler's snack.
        QFile::remove(pfad);
        throw;
    }
    // After a first save, the creation time is taken from the stored row, found by id among the
    // site's acceptances.
    if (!m_gespeichert) {
        for (const Abnahme &g : repo.abnahmen(a.baustelle_id))
            if (g.id == a.id)
                a.created_at = g.created_at;
    }
    // Set before the PDF starts. From here on the form counts as stored, so leaving no longer asks
    // and another save updates this record.
    m_gespeichert = a;
    // The previous signature image is removed only after the new record is stored, so an earlier
    // failure leaves the old file in place.
    if (const auto alt = repo.bildVollpfad(altesBild))
        QFile::remove(*alt);

    QPointer<AbnahmeFormularScreen> form(this);
    // The PDF job is built from a copy of the stored acceptance. fertig re-enables saving and
    // closes the page only on success and only while the form is visible; after a failure the form
    // stays open for another attempt.
    erstellePdfUndZeige(this, [a] { return imHintergrund(abnahmeauftrag(a)); },
                        {.fertig = [form](const QString &fehler) {
                            if (!form)
                                return;
                            form->_setzeSpeichert(false);
                            if (fehler.isEmpty() && form->isVisible())
                                schliesseSeite(form);
                        }});
}
