/*
 * Opens a centred dialog with a warning text and a large PIN field, and reports the trimmed PIN
 * through antwort when the dialog finishes. Pressing Return in the field accepts the dialog, just
 * like the action button. open() returns at once, so the answer always arrives later from the
 * finished signal.
 */
#include "PinDialog.h"

#include "ZentrierterDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

void pinAbfragen(QWidget *kontext, const QString &name, std::function<void(const std::optional<QString> &pin)> antwort)
{
    auto *dialog = new ZentrierterDialog(kontext, u"PIN eingeben"_s, 420);
    // Plain text, so a receiver name containing markup is shown literally.
    auto *text = new QLabel(u"Der komplette Datenbestand dieses Geräts wird an %1 übertragen und ERSETZT dort alles. "
                            u"Gib die PIN ein, die auf dem Empfänger angezeigt wird."_s.arg(name));
    text->setObjectName(u"text"_s);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setProperty("stil", u"gedaempft"_s);
    dialog->inhalt()->addWidget(text);

    auto *feld = new QLineEdit;
    feld->setObjectName(u"pin"_s);
    feld->setAccessibleName(u"PIN"_s);
    feld->setAlignment(Qt::AlignCenter);
    // The field holds at most four characters.
    feld->setMaxLength(4);
    feld->setInputMethodHints(Qt::ImhDigitsOnly);
    QFont gross = feld->font();
    gross.setPixelSize(24);
    gross.setWeight(QFont::ExtraBold);
    gross.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    feld->setFont(gross);
    dialog->inhalt()->addWidget(feld);

    dialog->abbrechenKnopf();
    dialog->aktionKnopf(u"Übertragen"_s);
    QObject::connect(feld, &QLineEdit::returnPressed, dialog, &QDialog::accept);

    // kontext is watched through a QPointer, so the answer is dropped if that widget is gone by
    // the time the dialog finishes. The dialog itself is the receiver, so the connection ends with
    // it.
    QPointer<QWidget> ziel(kontext);
    QObject::connect(dialog, &QDialog::finished, dialog, [ziel, feld, antwort = std::move(antwort)](int ergebnis) {
        if (!ziel)
            return;
        const QString pin = feld->text().trimmed();
        // Cancelled, dismissed or blank input all give nullopt. For example, " 1234 " accepted
        // gives "1234".
        antwort(ergebnis == QDialog::Accepted && !pin.isEmpty() ? std::optional<QString>(pin) : std::nullopt);
    });
    dialog->open();
    feld->setFocus();
}
