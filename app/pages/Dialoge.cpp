/*
 * Builds a confirmation overlay from a title, a text and two buttons, shows it with open() and
 * reports the choice through a callback. The callback is guarded by a QPointer on the context
 * widget. Exceptions thrown by that callback, or by any action given to mitFehlerSnack, are shown
 * as a snackbar message.
 */
#include "Dialoge.h"

#include "Fehler.h"
#include "Klartext.h"
#include "Knoepfe.h"
#include "Snackbar.h"
#include "Ueberlagerung.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

class BestaetigenDialog : public Ueberlagerung
{
public:
    BestaetigenDialog(QWidget *kontext, const QString &titel, const QString &text, const QString &aktion)
        : Ueberlagerung(kontext)
    {
        setWindowTitle(titel);
        setAccessibleName(titel);
        auto *spalte = new QVBoxLayout(flaeche());
        spalte->setContentsMargins(24, 24, 24, 24);
        spalte->setSpacing(16);
        QLabel *kopf = klartextLabel(titel);
        kopf->setObjectName(u"titel"_s);
        kopf->setStyleSheet(u"font-size: 24px;"_s);
        QLabel *inhalt = klartextLabel(text);
        inhalt->setObjectName(u"text"_s);
        inhalt->setProperty("stil", u"gedaempft"_s);
        spalte->addWidget(kopf);
        spalte->addWidget(inhalt);
        auto *knoepfe = new QHBoxLayout;
        knoepfe->setSpacing(8);
        knoepfe->addStretch();
        auto *abbrechen = new QPushButton(u"Abbrechen"_s);
        abbrechen->setProperty("stil", u"text"_s);
        auto *ja = new QPushButton(Knoepfe::woertlich(aktion));
        _sichereWahl(abbrechen, ja);
        knoepfe->addWidget(abbrechen);
        knoepfe->addWidget(ja);
        spalte->addSpacing(8);
        spalte->addLayout(knoepfe);
        connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
        connect(ja, &QPushButton::clicked, this, &QDialog::accept);
    }

protected:
    QRect _flaecheIn(const QRect &bereich) const override
    {
        // The width is the area less 24 pixels on each side, kept between 280 and 560. Example: an
        // area 400 wide gives 352, and one 1000 wide gives 560.
        const int breite = qBound(280, bereich.width() - 48, 560);
        // The height follows the text wrapped at that width; a layout without height-for-width
        // falls back to the surface's size hint.
        const int hoehe = flaeche()->layout()->heightForWidth(breite);
        const int h = hoehe > 0 ? hoehe : flaeche()->sizeHint().height();
        // Centred in the area.
        return QRect(bereich.center().x() - breite / 2, bereich.center().y() - h / 2, breite, h);
    }
};

} // namespace

QDialog *bestaetigen(QWidget *kontext, const QString &titel, const QString &text, Antwort antwort)
{
    // Without an action the confirming button reads "Löschen".
    return bestaetigen(kontext, titel, text, u"Löschen"_s, std::move(antwort));
}

QDialog *bestaetigen(QWidget *kontext, const QString &titel, const QString &text, const QString &aktion,
                     Antwort antwort)
{
    auto *dialog = new BestaetigenDialog(kontext, titel, text, aktion);
    QPointer<QWidget> ziel(kontext);
    // The context is held by QPointer, so once it is gone the answer is dropped and the callback
    // is never run.
    QObject::connect(dialog, &QDialog::finished, dialog, [ziel, antwort = std::move(antwort)](int ergebnis) {
        // Exceptions from the callback become a snackbar on the context instead of reaching the
        // event loop.
        if (ziel && antwort)
            mitFehlerSnack(ziel, [&] { antwort(ergebnis == QDialog::Accepted); });
    });
    dialog->open();
    return dialog;
}

void zeigeSnack(QWidget *kontext, const QString &text) { Snackbar::zeige(kontext, text); }

QString fehlerMeldung(const std::exception &fehler)
{
    // A Fehler gives its own text; any other exception its what() read as UTF-8.
    QString text = dynamic_cast<const Fehler *>(&fehler) ? static_cast<const Fehler &>(fehler).text()
                                                         : QString::fromUtf8(fehler.what());
    // Example: "Exception: no file" becomes "Fehler: no file"; 11 is the length of the removed
    // prefix.
    if (text.startsWith(u"Exception: "_s))
        text.remove(0, 11);
    return u"Fehler: "_s + text;
}

void mitFehlerSnack(QWidget *kontext, const std::function<void()> &aktion)
{
    // Both catch blocks check the context, so with a null context an error is swallowed without a
    // message.
    try {
        aktion();
    } catch (const std::exception &e) {
        if (kontext)
            zeigeSnack(kontext, fehlerMeldung(e));
    } catch (...) {
        if (kontext)
            zeigeSnack(kontext, u"Fehler: Unbekannter Fehler"_s);
    }
}
