/*
 * Builds the length-and-angle dialog for one sketch segment. It has two number fields prefilled
 * from the MassZiel, a check that keeps the dialog open while a field holds something other than a
 * number, and a handler on finished that passes both texts, with their units stripped, to the
 * caller. The check runs on the button click and on Return in either field. Only an accepted
 * dialog reaches the callback, and only while the context widget still exists. Exceptions from the
 * callback surface through mitFehlerSnack.
 */
#include "MassDialog.h"

#include "Dialoge.h"
#include "Format.h"
#include "HinweisTextFeld.h"
#include "SkizzeEditorModell.h"
#include "ZentrierterDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// The field is created without a parent; adding it to the dialog's layout reparents it.
HinweisTextFeld *zahlFeld(const QString &label, const QString &einheit, const QString &wert, Qt::InputMethodHints art)
{
    auto *feld = new HinweisTextFeld(label);
    feld->setzeEinheit(einheit);
    feld->setText(wert);
    feld->zeile()->setInputMethodHints(art);
    return feld;
}

// The reason under a field whose text is no number; empty for a number or an empty field.
QString keineZahl(HinweisTextFeld *feld, const QString &einheit, const QString &meldung)
{
    // The unit is stripped before parsing, so "2,5 m" passes as well as "2,5". An empty field
    // gives no error.
    const QString t = ohneMassEinheit(feld->text(), einheit);
    return t.isEmpty() || parseBetrag(t) ? QString() : meldung;
}

} // namespace

// Trims, removes one trailing unit, then trims again: "2,5 m" gives "2,5" and "90°" gives "90". A
// unit anywhere other than the end stays in the text.
QString ohneMassEinheit(const QString &text, const QString &einheit)
{
    QString t = text.trimmed();
    if (t.endsWith(einheit))
        t.chop(einheit.size());
    return t.trimmed();
}

QDialog *frageMass(QWidget *kontext, const MassZiel &ziel,
                   std::function<void(const QString &laenge, const QString &winkel)> uebernehmen)
{
    auto *dialog = new ZentrierterDialog(kontext, u"Maß & Winkel"_s, 420);
    auto *text = new QLabel(u"Bewegt wird der "_s + (ziel.endeBewegt ? u"End"_s : u"Anfangs"_s)
                            + u"punkt (der gesperrte bleibt fest)."_s);
    text->setObjectName(u"text"_s);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setProperty("stil", u"gedaempft"_s);
    dialog->inhalt()->addWidget(text);

    // The stored centimetre value is preferred, in its own formatting. Otherwise the geometric
    // length is shown with two decimals and a decimal comma, e.g. 3.614 becomes "3,61".
    const QString laengeText = ziel.zentimeter ? Aufmass::zweiStellen(*ziel.zentimeter)
                                               : QString::number(ziel.laenge, 'f', 2).replace(u'.', u',');
    auto *laenge = zahlFeld(u"Länge"_s, u"m"_s, laengeText, Qt::ImhFormattedNumbersOnly);
    dialog->inhalt()->addWidget(laenge);
    // Rounded to whole degrees. Adding 0.0 turns a negative zero from rounding, e.g. round(-0.3),
    // into plain zero, so the field shows "0" rather than "-0".
    auto *winkel = zahlFeld(u"Winkel"_s, u"°"_s, QString::number(std::round(ziel.winkel) + 0.0, 'f', 0),
                            Qt::ImhFormattedNumbersOnly | Qt::ImhPreferNumbers);
    dialog->inhalt()->addWidget(winkel);
    auto *erklaerung = new QLabel(u"0 = rechts, 90 = oben, 180 = links"_s);
    erklaerung->setTextFormat(Qt::PlainText);
    erklaerung->setProperty("stil", u"klein"_s);
    erklaerung->setContentsMargins(16, 0, 16, 0);
    // The negative spacing pulls the hint line up under the angle field.
    dialog->inhalt()->addSpacing(-8);
    dialog->inhalt()->addWidget(erklaerung);

    dialog->abbrechenKnopf();
    QPushButton *uebernehmenKnopf = dialog->aktionKnopf(u"Übernehmen"_s, false);
    const auto pruefe = [dialog, laenge, winkel] {
        laenge->setzeFehler(keineZahl(laenge, u"m"_s, u"Länge als Zahl angeben, z. B. 3,61"_s));
        winkel->setzeFehler(keineZahl(winkel, u"°"_s, u"Winkel als Zahl angeben, z. B. 90"_s));
        // accept() is reached only when both fields are empty or numeric. Otherwise each reason
        // stays under its field and the dialog stays open.
        if (laenge->fehler().isEmpty() && winkel->fehler().isEmpty())
            dialog->accept();
    };
    QObject::connect(uebernehmenKnopf, &QPushButton::clicked, dialog, pruefe);
    for (HinweisTextFeld *f : {laenge, winkel})
        QObject::connect(f->zeile(), &QLineEdit::returnPressed, dialog, pruefe);
    // Deferred to the next event loop pass, so focus and selection take effect once open() below
    // has shown the dialog. Selecting all lets typing replace the prefilled length.
    QTimer::singleShot(0, laenge->zeile(), [zeile = laenge->zeile()] {
        zeile->setFocus(Qt::OtherFocusReason);
        zeile->selectAll();
    });
    // The dialog can finish after the context widget is gone; the QPointer then reads null and the
    // callback is skipped.
    QPointer<QWidget> ort(kontext);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [ort, laenge, winkel, uebernehmen = std::move(uebernehmen)](int ergebnis) {
                         if (ergebnis != QDialog::Accepted || !ort || !uebernehmen)
                             return;
                         mitFehlerSnack(ort, [&] {
                             uebernehmen(ohneMassEinheit(laenge->text(), u"m"_s),
                                         ohneMassEinheit(winkel->text(), u"°"_s));
                         });
                     });
    // open() returns at once; the result arrives only through finished.
    dialog->open();
    return dialog;
}
