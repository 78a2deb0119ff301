/*
 * Builds the cost card of the site page: label and amount rows for material, labour and the net
 * total, a line on internal expenses, three document buttons and a list of documents made so far.
 * zeige fills all of these and stores the site id that the buttons use later. Each button ends in
 * _pdfAktion, which disables all three buttons while a generator runs and enables them again from
 * the finish callback. The report and progress-invoice buttons may first ask in a dialog and start
 * the generator only from its answer.
 */
#include "KostenSektion.h"

#include "Dialoge.h"
#include "ElidierterText.h"
#include "Format.h"
#include "Formate.h"
#include "Icon.h"
#include "Karte.h"
#include "Klartext.h"
#include "Knoepfe.h"
#include "PdfOptionen.h"
#include "Rechnungen.h"
#include "Repo.h"
#include "SektionsKopf.h"
#include "TextFeld.h"
#include "Zahleingabe.h"
#include "ZentrierterDialog.h"
#include "Zwischenbericht.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr char32_t ausstehend = 0xf1bb; // pending_actions
constexpr char32_t bezahltIcon = 0xe86c; // check_circle
constexpr char32_t fotoAlbum = 0xe411;   // photo_album

void setzeGewicht(QLabel *l, QFont::Weight gewicht)
{
    QFont f = l->font();
    f.setWeight(gewicht);
    l->setFont(f);
}

// A line with the label on the left and the amount at the right end.
QLabel *zeile(QVBoxLayout *spalte, QLabel *label, bool fett)
{
    auto *reihe = new QHBoxLayout;
    reihe->setContentsMargins(0, 0, 0, 0);
    auto *betrag = klartextLabel(QString(), {}, false);
    betrag->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setzeGewicht(label, fett ? QFont::Black : QFont::Normal);
    setzeGewicht(betrag, fett ? QFont::Black : QFont::DemiBold);
    // Stretch 1 on the label pushes the amount to the right edge.
    reihe->addWidget(label, 1);
    reihe->addWidget(betrag);
    spalte->addLayout(reihe);
    // Only the amount label is returned: the caller keeps it so that zeige can fill it in.
    return betrag;
}

// Names a document by its type: rechnung and abschlag carry their number, and any other type
// counts as an interim report.
QString berichtName(const Bericht &b)
{
    if (b.typ == u"rechnung"_s)
        return u"Rechnung "_s + b.nummer;
    if (b.typ == u"abschlag"_s)
        return u"Abschlag "_s + b.nummer;
    return u"Zwischenbericht"_s;
}

bool istRechnung(const Bericht &b) { return b.typ == u"rechnung"_s || b.typ == u"abschlag"_s; }

QWidget *berichtZeile(const Bericht &b)
{
    const bool ueberfaellig = b.ueberfaellig();
    // An invoice shows its own amount; a report shows material plus labour, e.g. 300 + 450 = 750.
    const double betrag = istRechnung(b) ? b.betrag : b.material_kosten + b.stunden_kosten;
    const QString unten = Dokument::_datumSchoen(b.datum) + u" · "_s + formatEuro(betrag);
    // Paid and settled are checked only for invoices, so a report never gets the check mark.
    const bool bezahlt = istRechnung(b) && b.status == u"bezahlt"_s;
    // A progress invoice the final invoice settled is asked for there.
    const bool verrechnet = istRechnung(b) && b.status == u"verrechnet"_s;

    auto *w = new QWidget;
    w->setObjectName(u"Bericht"_s);
    // The accessible name joins the facts the row shows through icons and colour, e.g. "Rechnung
    // 12, bezahlt, " followed by the date and amount.
    w->setAccessibleName(berichtName(b) + (bezahlt ? u", bezahlt"_s : QString()) +
                         (verrechnet ? u", mit der Schlussrechnung verrechnet"_s : QString()) +
                         (ueberfaellig ? u", überfällig"_s : QString()) + u", "_s + unten);
    auto *reihe = new QHBoxLayout(w);
    reihe->setContentsMargins(0, 4, 0, 4);
    reihe->setSpacing(10);
    // Each type has its own icon; an unknown type falls back to the report icon.
    const char32_t glyph = b.typ == u"rechnung"_s ? Icon::receiptLong
                           : b.typ == u"abschlag"_s ? ausstehend
                                                    : Icon::description;
    auto *symbol = new QLabel;
    // An overdue document turns both the icon and the date and amount line to the error colour.
    const auto farbe = [ueberfaellig](const FarbRollen &r) { return ueberfaellig ? r.error : r.onSurfaceVariant; };
    symbol->setPixmap(Icon::icon(glyph, farbe).pixmap(18, 18));
    reihe->addWidget(symbol);
    // Where the row is narrow the name gives way: date and amount always show whole.
    auto *name = new ElidierterText(berichtName(b));
    setzeGewicht(name, QFont::DemiBold);
    reihe->addWidget(name);
    // Both states share one check mark; only the tooltip tells paid from settled.
    if (bezahlt || verrechnet) {
        auto *haken = new QLabel;
        haken->setPixmap(Icon::icon(bezahltIcon, [](const FarbRollen &r) { return r.primary; }).pixmap(16, 16));
        haken->setToolTip(bezahlt ? u"Bezahlt"_s : u"Mit der Schlussrechnung verrechnet"_s);
        reihe->addWidget(haken);
    }
    // The stretch keeps date and amount at the right end.
    reihe->addStretch(1);
    reihe->addWidget(klartextLabel(unten, ueberfaellig ? u"fehler"_s : u"gedaempft"_s, false));
    return w;
}

} // namespace

KostenSektion::KostenSektion(QWidget *parent) : QWidget(parent)
{
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(8);
    spalte->addWidget(new SektionsKopf(u"Kosten & Dokumente"_s));

    auto *karte = new Karte;
    karte->setObjectName(u"KostenKarte"_s);
    auto *innen = new QVBoxLayout(karte);
    innen->setContentsMargins(16, 14, 16, 16);
    innen->setSpacing(8);
    // Each zeile call returns the amount label. The labour label is kept as well, because its text
    // carries the hours and changes with each zeige.
    m_material = zeile(innen, klartextLabel(u"Material (verbraucht/geliefert)"_s, {}, false), false);
    m_lohnLabel = klartextLabel(QString(), {}, false);
    m_lohn = zeile(innen, m_lohnLabel, false);
    innen->addWidget(trenner());
    m_gesamt = zeile(innen, klartextLabel(u"Gesamt (netto)"_s, {}, false), true);
    // The expenses line shows only when zeige finds expenses above zero.
    m_ausgaben = klartextLabel(QString(), u"gedaempft"_s, false);
    m_ausgaben->setObjectName(u"InterneAusgaben"_s);
    m_ausgaben->setWordWrap(true);
    QFont klein = m_ausgaben->font();
    klein.setPixelSize(12);
    m_ausgaben->setFont(klein);
    innen->addWidget(m_ausgaben);

    innen->addSpacing(4);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(8);
    m_bericht = Knoepfe::umrandet(u"Bericht"_s);
    m_bericht->setObjectName(u"BerichtKnopf"_s);
    m_bericht->setIcon(Icon::icon(Icon::description, [](const FarbRollen &r) { return r.primary; }));
    knoepfe->addWidget(m_bericht, 1);
    m_abschlag = Knoepfe::umrandet(u"Abschlag"_s);
    m_abschlag->setObjectName(u"Abschlag"_s);
    m_abschlag->setIcon(Icon::icon(ausstehend, [](const FarbRollen &r) { return r.primary; }));
    knoepfe->addWidget(m_abschlag, 1);
    innen->addLayout(knoepfe);
    m_rechnung = Knoepfe::gefuellt(u"Schlussrechnung erstellen"_s);
    m_rechnung->setObjectName(u"Schlussrechnung"_s);
    m_rechnung->setIcon(Icon::icon(Icon::receiptLong, [](const FarbRollen &r) { return r.onPrimary; }));
    innen->addWidget(m_rechnung);

    m_bisher = new QWidget;
    auto *bisher = new QVBoxLayout(m_bisher);
    bisher->setContentsMargins(0, 8, 0, 0);
    bisher->setSpacing(0);
    auto *titel = klartextLabel(u"Bisher erstellt"_s, u"gedaempft"_s, false);
    titel->setObjectName(u"BisherErstellt"_s);
    bisher->addWidget(titel);
    m_berichte = new QVBoxLayout;
    m_berichte->setSpacing(0);
    bisher->addLayout(m_berichte);
    innen->addWidget(m_bisher);
    spalte->addWidget(karte);

    connect(m_bericht, &QPushButton::clicked, this, &KostenSektion::_berichtErstellen);
    connect(m_abschlag, &QPushButton::clicked, this, &KostenSektion::_abschlagDialog);
    // The final invoice asks no question and goes straight to the generator.
    connect(m_rechnung, &QPushButton::clicked, this,
            [this] { _pdfAktion([](qint64 id) { return imHintergrund(rechnungsauftrag(id)); }); });
}

void KostenSektion::zeige(const Baustelle &baustelle, const BaustellenKosten &kosten, const QList<Bericht> &berichte,
                          double interneAusgaben)
{
    // A site without an id gives 0, which the buttons then pass on as the site id.
    m_baustelleId = baustelle.id.value_or(0);
    m_material->setText(formatEuro(kosten.materialKosten()));
    m_lohnLabel->setText(u"Arbeitslohn ("_s + formatStunden(kosten.stundenGesamt()) + u")"_s);
    m_lohn->setText(formatEuro(kosten.stundenKosten()));
    m_gesamt->setText(formatEuro(kosten.gesamt()));
    // Zero or negative expenses hide the line; its text is still set.
    m_ausgaben->setVisible(interneAusgaben > 0);
    m_ausgaben->setText(u"Interne Ausgaben/Fahrten: "_s + formatEuro(interneAusgaben) + u" (nicht auf der Rechnung)"_s);
    // Only the first maxBerichte documents are handed on, e.g. 8 of a list of 12.
    _zeigeBerichte(berichte.mid(0, maxBerichte));
}

void KostenSektion::_zeigeBerichte(const QList<Bericht> &berichte)
{
    m_bisher->setVisible(!berichte.isEmpty());
    // Rows are rebuilt only when the list differs, so loading equal data again leaves the existing
    // row widgets untouched.
    if (berichte == m_gezeigt)
        return;
    m_gezeigt = berichte;
    leere(m_berichte);
    for (const Bericht &b : berichte)
        m_berichte->addWidget(berichtZeile(b));
}

void KostenSektion::_pdfAktion(std::function<QFuture<PdfDokument>(qint64)> erstelle)
{
    // The buttons go off before the generator starts, so a quick second press finds them disabled.
    _setzeBeschaeftigt(true);
    // The finish callback may run after the section is destroyed; the QPointer turns that into a
    // no-op.
    QPointer<KostenSektion> karte(this);
    // The id is captured now, so a later zeige for another site does not change which site this
    // document is for.
    erstellePdfUndZeige(this, [id = m_baustelleId, erstelle = std::move(erstelle)] { return erstelle(id); },
                        {.fertig = [karte](const QString &) {
                            if (karte)
                                karte->_setzeBeschaeftigt(false);
                        }});
}

void KostenSektion::_setzeBeschaeftigt(bool an)
{
    for (QPushButton *k : {m_bericht, m_abschlag, m_rechnung})
        k->setEnabled(!an);
}

void KostenSektion::_berichtErstellen()
{
    const qint64 id = m_baustelleId;
    const auto mache = [this](bool mitFotos) {
        _pdfAktion([mitFotos](qint64 baustelle) { return erstelleZwischenbericht(baustelle, mitFotos); });
    };
    qsizetype fotos = 0;
    // If the photos cannot be read, the press does nothing: no report and no dialog.
    try {
        fotos = Repo::i().baustellenFotos(id).size();
    } catch (const std::exception &) {
        return;
    }
    // A hidden section starts nothing.
    if (!isVisible())
        return;
    // No photos means no question: the report is made without them.
    if (fotos == 0) {
        mache(false);
        return;
    }
    // A custom result code for the text button, apart from Accepted (1) and Rejected (0), so
    // closing the dialog any other way starts nothing.
    constexpr int ohneFotos = 2;
    auto *dialog = new ZentrierterDialog(this, u"Zwischenbericht"_s, 440);
    dialog->setObjectName(u"FotoFrage"_s);
    auto *frage = klartextLabel(u"Sollen die %1 Fotos dieser Baustelle mit ins PDF? Das macht die Datei größer, "
                                u"dokumentiert den Stand aber lückenlos."_s.arg(fotos),
                                {}, false);
    frage->setWordWrap(true);
    dialog->inhalt()->addWidget(frage);
    dialog->textKnopf(u"Ohne Fotos"_s, ohneFotos);
    QPushButton *mit = dialog->aktionKnopf(u"Mit Fotos"_s);
    mit->setIcon(Icon::icon(fotoAlbum, [](const FarbRollen &r) { return r.onPrimary; }));
    QPointer<KostenSektion> karte(this);
    // The answer comes later through finished; by then the section may be gone or hidden, which
    // the QPointer and isVisible checks cover.
    connect(dialog, &QDialog::finished, this, [karte, mache](int antwort) {
        if (!karte || !karte->isVisible() || (antwort != QDialog::Accepted && antwort != ohneFotos))
            return;
        // Accepted means with photos; ohneFotos means without.
        mache(antwort == QDialog::Accepted);
    });
    // open() shows the dialog window-modal and returns at once.
    dialog->open();
}

void KostenSektion::_abschlagDialog()
{
    auto *dialog = new ZentrierterDialog(this, u"Abschlagsrechnung"_s, 440);
    dialog->setObjectName(u"AbschlagDialog"_s);
    auto *erklaerung = klartextLabel(u"Welchen Betrag (brutto, inkl. USt.) möchtest du als Abschlag anfordern? "
                            u"Er wird bei der Schlussrechnung automatisch abgezogen."_s, {}, false);
    erklaerung->setWordWrap(true);
    dialog->inhalt()->addWidget(erklaerung);
    auto *feld = new TextFeld(u"Abschlagsbetrag (€)"_s);
    feld->setObjectName(u"Abschlagsbetrag"_s);
    feld->zeile()->setPlaceholderText(QString());
    feld->zeile()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    feld->setzePraefix(u"€ "_s);
    dialog->inhalt()->addWidget(feld);
    dialog->abbrechenKnopf();
    // Only an amount the field can read makes the invoice; anything else keeps the dialog open with
    // the reason under the field.
    QPushButton *erstellen = dialog->aktionKnopf(u"Erstellen"_s, false);
    // The amount travels from the button handler to the accepted handler through this shared
    // value, which both lambdas hold and which outlives this function.
    auto brutto = std::make_shared<double>(0);
    connect(erstellen, &QPushButton::clicked, dialog, [dialog, feld, brutto] {
        const Zahleingabe::Zahl z = Zahleingabe::betrag(feld->text());
        // The checks run in order: not a number, then the parser's own error, then an empty field,
        // then an amount not above zero.
        QString fehler = z.keineZahl ? u"Betrag als Zahl angeben, z. B. 1.500,00"_s : z.fehler;
        if (fehler.isEmpty() && feld->text().trimmed().isEmpty())
            fehler = u"Betrag angeben"_s;
        else if (fehler.isEmpty() && !(*z.wert > 0))
            fehler = u"Betrag über 0 € angeben"_s;
        // An empty fehler clears any earlier error shown under the field.
        feld->setzeFehler(fehler);
        if (!fehler.isEmpty())
            return;
        *brutto = *z.wert;
        // accept() emits accepted, which the handler below turns into the document.
        dialog->accept();
    });
    QPointer<KostenSektion> karte(this);
    connect(dialog, &QDialog::accepted, this, [karte, brutto] {
        if (!karte || !karte->isVisible())
            return;
        const double betrag = *brutto;
        // The amount is copied into the generator lambda, so it no longer depends on the shared
        // value.
        karte->_pdfAktion([betrag](qint64 id) { return imHintergrund(abschlagsauftrag(id, betrag)); });
    });
    dialog->open();
    // Focus is set after open() so the field is ready for typing at once.
    feld->zeile()->setFocus();
}
