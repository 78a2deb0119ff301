/*
 * Builds the total-stock dialog: a muted explanatory label and a digits-hinted field prefilled
 * with the current count, then the Abbrechen and Speichern buttons. Speichern and Return in the
 * field run one shared handler. The handler checks the text with TeilFormWerte::bestandFehler,
 * marks the field and keeps the dialog open on an error, and otherwise stores the parsed number in
 * m_wert and accepts. frage opens the dialog window-modally and passes that stored value to the
 * callback when it finishes.
 */
#include "BestandDialog.h"
#include "TeilFormWerte.h"

#include "TextFeld.h"
#include "Zahleingabe.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

BestandDialog::BestandDialog(QWidget *kontext, const QString &kuerzel, int bestand)
    : ZentrierterDialog(kontext, u"Gesamtbestand ändern"_s, 480)
{
    auto *text = new QLabel(u"Wie viele Stück von %1 besitzt die Firma insgesamt (Lager + Baustellen)?"_s.arg(kuerzel));
    text->setObjectName(u"text"_s);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setProperty("stil", u"gedaempft"_s);
    m_feld = new TextFeld(u"Stückzahl"_s);
    m_feld->setText(QString::number(bestand));
    // The hint only shapes an on-screen keyboard and does not stop other characters, so the text
    // is still checked on save.
    m_feld->zeile()->setInputMethodHints(Qt::ImhDigitsOnly);
    inhalt()->addWidget(text);
    inhalt()->addWidget(m_feld);

    m_abbrechen = abbrechenKnopf();
    // The value is read before the dialog closes, so the answer carries it.
    m_speichern = aktionKnopf(u"Speichern"_s, false);
    auto speichern = [this] {
        // What the stock cannot hold would otherwise vanish in silence as if it had been stored.
        if (const QString fehler = TeilFormWerte::bestandFehler(m_feld->text()); !fehler.isEmpty()) {
            m_feld->setzeFehler(fehler);
            return;
        }
        m_wert = leseZahl(m_feld->text());
        accept();
    };
    connect(m_speichern, &QPushButton::clicked, this, speichern);
    connect(m_feld->zeile(), &QLineEdit::returnPressed, this, speichern);
    // Focus and selection wait one event-loop turn so they apply once the dialog is shown;
    // selecting all lets typing replace the prefilled count.
    QTimer::singleShot(0, m_feld->zeile(), [zeile = m_feld->zeile()] {
        zeile->setFocus(Qt::OtherFocusReason);
        zeile->selectAll();
    });
}

std::optional<int> BestandDialog::leseZahl(const QString &text)
{
    const Zahleingabe::Ganz g = Zahleingabe::ganz(text, Zahleingabe::hoechstStueck);
    // A parse that yields a value but also reports an error still gives none.
    return g.wert && g.fehler.isEmpty() ? std::optional(int(*g.wert)) : std::nullopt;
}

BestandDialog *BestandDialog::frage(QWidget *kontext, const QString &kuerzel, int bestand, Antwort antwort)
{
    auto *dialog = new BestandDialog(kontext, kuerzel, bestand);
    // wert() is read when the dialog finishes, so it is the value speichern stored; any result but
    // Accepted answers none, and an empty callback is skipped.
    connect(dialog, &QDialog::finished, dialog, [dialog, antwort = std::move(antwort)](int ergebnis) {
        if (antwort)
            antwort(ergebnis == QDialog::Accepted ? dialog->wert() : std::nullopt);
    });
    dialog->open();
    return dialog;
}
