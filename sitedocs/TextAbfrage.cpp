/*
 * Builds a non-blocking one-line text dialog, prefills and selects its field, and passes the
 * trimmed text, or nullopt when it was not accepted, to the callback once the dialog finishes.
 */
#include "TextAbfrage.h"

#include "Dialoge.h"
#include "HinweisTextFeld.h"
#include "ZentrierterDialog.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

QDialog *frageText(QWidget *kontext, const TextAbfrage &abfrage, std::function<void(std::optional<QString>)> antwort)
{
    auto *dialog = new ZentrierterDialog(kontext, abfrage.titel, 440);
    auto *feld = new HinweisTextFeld(abfrage.label);
    feld->setObjectName(u"Eingabe"_s);
    // Without a label, the field is named after the title for screen readers.
    if (abfrage.label.isEmpty())
        feld->zeile()->setAccessibleName(abfrage.titel);
    feld->setzeHinweis(abfrage.hinweis);
    feld->setText(abfrage.vorgabe);
    dialog->inhalt()->addWidget(feld);
    dialog->abbrechenKnopf();
    dialog->aktionKnopf(u"OK"_s);
    QObject::connect(feld->zeile(), &QLineEdit::returnPressed, dialog, &QDialog::accept);
    // Deferred to the event loop so that focus and selection land after the dialog has opened.
    QTimer::singleShot(0, feld->zeile(), [zeile = feld->zeile()] {
        zeile->setFocus(Qt::OtherFocusReason);
        zeile->selectAll();
    });
    QPointer<QWidget> ziel(kontext);
    QObject::connect(dialog, &QDialog::finished, dialog, [ziel, feld, antwort = std::move(antwort)](int ergebnis) {
        // A destroyed context or an empty callback means no answer is delivered.
        if (!ziel || !antwort)
            return;
        const std::optional<QString> text =
            ergebnis == QDialog::Accepted ? std::optional(feld->text().trimmed()) : std::nullopt;
        mitFehlerSnack(ziel, [&] { antwort(text); });
    });
    dialog->open();
    return dialog;
}
