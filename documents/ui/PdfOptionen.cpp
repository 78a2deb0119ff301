/*
 * Builds the options sheet for a finished PDF and drives the asynchronous creation that leads to
 * it. zeigePdfOptionen fills a BottomSheet with a header row, an optional e-invoice warning and
 * action rows; a click stores the choice in a shared Wahl and accepts the sheet. A queued handler
 * on finished then shares or saves and reports through a snack and `fertig`. erstellePdfUndZeige
 * disables the trigger, shows a persistent snackbar, starts the future, and when the watcher
 * reports the end it either reports the failure or hands the document to the sheet. Widgets are
 * held through QPointer, so nothing is shown once the context is gone.
 */
#include "PdfOptionen.h"

#include "BottomSheet.h"
#include "DateiDialog.h"
#include "Datei.h"
#include "Dialoge.h"
#include "ElidierterText.h"
#include "Fehler.h"
#include "Icon.h"
#include "Snackbar.h"
#include "TeilenOderSpeichern.h"
#include "Thema.h"
#include "Zustand.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor bernstein(0xFF, 0xA0, 0x00);

// A symbol painted from the icon font.
class Symbol : public QWidget
{
public:
    Symbol(char32_t glyph, std::optional<QColor> farbe) : m_glyph(glyph), m_farbe(farbe) { setFixedSize(24, 24); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Without a given colour, the theme's onSurfaceVariant is read at paint time.
        Icon::male(p, rect(), m_glyph, m_farbe.value_or(Thema::i().rollen().onSurfaceVariant));
    }

private:
    char32_t m_glyph;
    std::optional<QColor> m_farbe;
};

QLabel *text(const QString &t, int pixel, bool gedaempft)
{
    auto *l = new ElidierterText;
    l->setzeZeilen(0);
    l->setText(t);
    QFont f = l->font();
    f.setPixelSize(pixel);
    l->setFont(f);
    // The colour is given as a function of the roles, so `gedaempft` chooses the muted role
    // whatever the theme.
    l->setzeFarbe([gedaempft](const FarbRollen &r) { return gedaempft ? r.onSurfaceVariant : r.onSurface; });
    return l;
}

// A row of the sheet with symbol, title and an optional line below; rows that act are buttons. A text
// without spaces (a file name) wraps inside itself rather than running out of the sheet.
QWidget *zeile(QWidget *behaelter, char32_t glyph, std::optional<QColor> farbe, const QString &titel,
               const QString &unter)
{
    // The layout goes onto `behaelter`, which is either a plain widget or an Aktion button.
    auto *h = new QHBoxLayout(behaelter);
    h->setContentsMargins(16, 10, 24, 10);
    h->setSpacing(16);
    // The symbol is centred beside a single line and top-aligned beside a title with a line below.
    h->addWidget(new Symbol(glyph, farbe), 0, unter.isEmpty() ? Qt::AlignVCenter : Qt::AlignTop);
    auto *v = new QVBoxLayout;
    v->setSpacing(2);
    v->addWidget(text(titel, 16, false));
    if (!unter.isEmpty())
        v->addWidget(text(unter, 12, true));
    h->addLayout(v, 1);
    behaelter->setMinimumHeight(56);
    // Both lines go into the accessible name, joined by a comma.
    behaelter->setAccessibleName(unter.isEmpty() ? titel : titel + u", "_s + unter);
    return behaelter;
}

class Aktion : public QAbstractButton
{
public:
    Aktion()
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const FarbRollen &r = Thema::i().rollen();
        // A pressed row is tinted more strongly than a hovered one.
        if (isDown())
            p.fillRect(rect(), mitDeckkraft(r.onSurface, 0.12));
        else if (underMouse())
            p.fillRect(rect(), mitDeckkraft(r.onSurface, 0.08));
        // The ring the sheet's other rows and the list rows show; a tint alone stood out 1.17:1.
        if (tastaturFokus(this))
            maleFokusRing(p, QRectF(rect()).adjusted(4, 0, -4, 0), 12, r.primary);
    }
};

// Keine stays when the sheet closes without a button being pressed.
enum class Wahl { Keine, Teilen, Speichern, Xml };

} // namespace

void teilePdf(QWidget *kontext, const PdfDokument &dokument)
{
    QStringList dateien{dokument.datei};
    // The XML follows the PDF, so the PDF comes first for sharing.
    if (dokument.eRechnung)
        dateien << *dokument.eRechnung;
    teileOderSpeichere(kontext, dateien, dokument.betreff);
}

std::optional<QString> _speichereDatei(QWidget *eltern, const QString &datei, const QStringList &endungen)
{
    QFile quelle(datei);
    // The source is read whole before the dialog opens, so an unreadable file fails with Fehler
    // without asking for a target.
    if (!quelle.open(QIODevice::ReadOnly))
        throw Fehler(u"Datei konnte nicht gelesen werden: "_s + Datei::fehlerText(quelle));
    const QByteArray bytes = quelle.readAll();
    const auto ziel =
        DateiDialog::aktuell().speichernUnter(eltern, u"Datei speichern"_s, QFileInfo(datei).fileName(), endungen);
    if (!ziel)
        return std::nullopt;
    // Nothing is written until the user has picked a target.
    schreibeDateiAtomar(*ziel, bytes);
    return ziel;
}

std::optional<QString> speicherePdf(QWidget *eltern, const PdfDokument &dokument)
{
    return _speichereDatei(eltern, dokument.datei, {u"pdf"_s});
}

BottomSheet *zeigePdfOptionen(QWidget *kontext, const PdfDokument &dokument, PdfOptionenFertig fertig)
{
    auto *sheet = new BottomSheet(kontext);
    sheet->setObjectName(u"pdfOptionen"_s);
    // The choice is shared between the buttons' handlers and the finished handler, so it outlives
    // the sheet.
    auto wahl = std::make_shared<Wahl>(Wahl::Keine);
    const bool mitXml = dokument.eRechnung.has_value();

    sheet->inhalt()->addWidget(zeile(new QWidget, Icon::pictureAsPdf, std::nullopt, dokument.dateiname(),
                                     u"PDF wurde erstellt"_s));
    // The warning appears only for a document with an e-invoice that has gaps.
    if (mitXml && !dokument.eRechnungLuecken.isEmpty()) {
        QStringList punkte;
        for (const QString &l : dokument.eRechnungLuecken)
            punkte << u"• "_s + l;
        QWidget *warnung = zeile(new QWidget, Icon::warning, bernstein, u"E-Rechnung unvollständig"_s,
                                 u"Der Empfänger wird die XML ablehnen. Es fehlt:\n"_s + punkte.join(u'\n'));
        warnung->setObjectName(u"eRechnungWarnung"_s);
        sheet->inhalt()->addWidget(warnung);
        // The focus goes straight to the first action: said as the sheet's description, the warning is
        // heard as the focus comes into the sheet.
        sheet->setAccessibleDescription(u"E-Rechnung unvollständig. "_s + u"Der Empfänger wird die XML ablehnen. Es fehlt: "_s
                                        + dokument.eRechnungLuecken.join(u", "_s));
    }
    auto *linie = new QFrame;
    linie->setFrameShape(QFrame::HLine);
    linie->setFixedHeight(1);
    linie->setStyleSheet(u"background: %1; border: none;"_s.arg(Thema::i().rollen().outlineVariant.name()));
    sheet->inhalt()->addWidget(linie);

    // The capture by reference is used only while building the rows. The click handler copies
    // sheet, wahl and w.
    const auto aktion = [&](char32_t glyph, const QString &titel, const QString &unter, Wahl w) {
        auto *knopf = new Aktion;
        zeile(knopf, glyph, std::nullopt, titel, unter);
        // The row's layout shows the title, and setText also gives the button that text.
        knopf->setText(titel);
        QObject::connect(knopf, &QAbstractButton::clicked, sheet, [sheet, wahl, w] {
            *wahl = w;
            sheet->accept();
        });
        sheet->inhalt()->addWidget(knopf);
    };
    aktion(Icon::share, mitXml ? u"Teilen (PDF + E-Rechnung)"_s : u"Teilen / Senden"_s, {}, Wahl::Teilen);
    aktion(Icon::save, u"PDF auf Gerät speichern"_s, {}, Wahl::Speichern);
    if (mitXml)
        aktion(Icon::receiptLong, u"E-Rechnung (XML) speichern"_s, u"XRechnung für Buchhaltung & Behörden"_s,
               Wahl::Xml);

    QPointer<QWidget> bleibt(kontext);
    // Queued, so sharing or saving runs from the event loop after the sheet's finishing has
    // returned, not inside it.
    QObject::connect(sheet, &QDialog::finished, kontext, [bleibt, dokument, wahl, fertig] {
        QString fehler;
        QString meldung;
        try {
            switch (*wahl) {
            case Wahl::Keine:
                break;
            case Wahl::Teilen:
                teilePdf(bleibt, dokument);
                break;
            case Wahl::Speichern:
                if (speicherePdf(bleibt, dokument))
                    meldung = u"PDF gespeichert."_s;
                break;
            case Wahl::Xml:
                if (_speichereDatei(bleibt, *dokument.eRechnung, {u"xml"_s}))
                    meldung = u"E-Rechnung gespeichert."_s;
                break;
            }
        } catch (const Fehler &e) {
            // A Fehler gives its own text, and any other exception gives what().
            fehler = e.text();
        } catch (const std::exception &e) {
            fehler = QString::fromUtf8(e.what());
        }
        // Once the context is gone, neither the snack nor `fertig` comes, even after a successful
        // save.
        if (!bleibt)
            return;
        if (!meldung.isEmpty())
            zeigeSnack(bleibt, meldung);
        if (fertig)
            fertig(fehler);
    }, Qt::QueuedConnection);
    sheet->open();
    return sheet;
}

namespace {

QString fehlerText(const std::exception &e, bool ganz)
{
    // Without `ganz` the text comes from fehlerMeldung. With it, the full text follows "Fehler: ".
    if (!ganz)
        return fehlerMeldung(e);
    const auto *f = dynamic_cast<const Fehler *>(&e);
    return u"Fehler: "_s + (f ? f->text() : QString::fromUtf8(e.what()));
}

// A long document tells its progress only once it has taken that long; a short one would flicker.
constexpr int fortschrittAb = 500;

} // namespace

void erstellePdfUndZeige(QWidget *kontext, std::function<QFuture<PdfDokument>()> erstelle, PdfErstellung wie)
{
    QPointer<QWidget> ziel(kontext);
    QPointer<QWidget> knopf(wie.ausloeser);
    if (knopf)
        knopf->setEnabled(false);
    QPointer<Snackbar> meldung = Snackbar::zeige(kontext, u"PDF wird erstellt …"_s, {}, {}, 0);
    // On screen before the store is read, however long that takes; gone with the screen that asked.
    if (meldung) {
        meldung->stehtSofort();
        meldung->repaint();
        // The message closes when the asking screen is destroyed.
        QObject::connect(kontext, &QObject::destroyed, meldung, &Snackbar::schliessen);
    }
    if (knopf)
        knopf->repaint();
    const PdfOptionenFertig fertig = wie.fertig;
    const bool ganz = wie.fehlerGanz;
    // The failure path. It enables the trigger again. If the screen still exists, it shows the
    // text when the screen is visible, closes the message otherwise, and then calls `fertig`.
    const auto scheitere = [ziel, knopf, meldung, fertig](const QString &text) {
        if (knopf)
            knopf->setEnabled(true);
        if (!ziel)
            return;
        if (ziel->isVisible())
            zeigeSnack(ziel, text);
        else if (meldung)
            meldung->schliessen();
        if (fertig)
            fertig(text);
    };

    QFuture<PdfDokument> zukunft;
    try {
        // `erstelle` can throw while reading the store, before any future exists. This is handled
        // like a failed future.
        zukunft = erstelle();
    } catch (const std::exception &e) {
        scheitere(fehlerText(e, ganz));
        return;
    }
    // The watcher has `kontext` as parent, so it goes with the screen. Otherwise it deletes itself
    // once finished.
    auto *beobachter = new QFutureWatcher<PdfDokument>(kontext);
    QElapsedTimer seit;
    seit.start();
    QObject::connect(beobachter, &QFutureWatcherBase::progressValueChanged, kontext, [meldung, seit](int prozent) {
        // Progress text appears only after fortschrittAb milliseconds since the start.
        if (meldung && seit.elapsed() >= fortschrittAb)
            meldung->setzeText(u"PDF wird erstellt … %1 %"_s.arg(prozent));
    });
    QObject::connect(beobachter, &QFutureWatcherBase::finished, kontext,
                     [ziel, knopf, meldung, fertig, ganz, beobachter, scheitere] {
                         // deleteLater only takes effect later, so the watcher is still usable in
                         // the rest of this handler.
                         beobachter->deleteLater();
                         QFuture<PdfDokument> f = beobachter->future();
                         try {
                             // waitForFinished rethrows an exception stored in the future, which
                             // then goes to scheitere.
                             f.waitForFinished();
                         } catch (const std::exception &e) {
                             scheitere(fehlerText(e, ganz));
                             return;
                         }
                         if (knopf)
                             knopf->setEnabled(true);
                         // With no result, or the screen gone or hidden, the message closes.
                         // `fertig` hears an empty text only if the screen still exists.
                         if (!ziel || f.resultCount() == 0 || !ziel->isVisible()) {
                             if (meldung)
                                 meldung->schliessen();
                             if (ziel && fertig)
                                 fertig({});
                             return;
                         }
                         // The sheet is the answer the message waited for: it takes the message's place.
                         if (meldung)
                             meldung->verschwindeSofort();
                         zeigePdfOptionen(ziel, f.result(), [ziel, fertig](const QString &fehler) {
                             if (!fehler.isEmpty() && ziel && ziel->isVisible())
                                 zeigeSnack(ziel, u"Fehler: "_s + fehler);
                             if (fertig)
                                 fertig(fehler.isEmpty() ? fehler : u"Fehler: "_s + fehler);
                         });
                     });
    // The future is set after the connections, so a future that has already finished still reports
    // its end.
    beobachter->setFuture(zukunft);
}
