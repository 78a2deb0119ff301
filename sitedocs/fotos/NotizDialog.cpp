#include "NotizDialog.h"

#include "HinweisTextFeld.h"
#include "ZentrierterDialog.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int ohneNotiz = 2;
}

void _notizDialog(QWidget *kontext, const QString &anfang, std::function<void(std::optional<QString>)> antwort)
{
    auto *dialog = new ZentrierterDialog(kontext, u"Notiz zum Foto"_s, 440);
    dialog->setObjectName(u"NotizDialog"_s);
    auto *feld = new HinweisTextFeld(u"Notiz"_s);
    feld->setObjectName(u"Notiz"_s);
    feld->setzeHinweis(u"z. B. Vorher EG, Rohrleitung vor Verputz"_s);
    feld->setText(anfang);
    dialog->inhalt()->addWidget(feld);
    dialog->textKnopf(u"Ohne Notiz"_s, ohneNotiz);
    dialog->aktionKnopf(u"Speichern"_s);

    auto beantwortet = std::make_shared<bool>(false);
    auto einmal = [antwort = std::move(antwort), beantwortet](std::optional<QString> a) {
        if (*beantwortet)
            return;
        *beantwortet = true;
        if (antwort)
            antwort(std::move(a));
    };
    QObject::connect(dialog, &QDialog::finished, dialog, [einmal, feld](int ergebnis) {
        if (ergebnis == QDialog::Accepted)
            einmal(feld->text().trimmed());
        else if (ergebnis == ohneNotiz)
            einmal(QString());
        else
            einmal(std::nullopt);
    });
    QObject::connect(dialog, &QObject::destroyed, [einmal] { einmal(std::nullopt); });
    dialog->open();
    // Asked right after the file dialog, the window may not have the keyboard back yet, and a focus given
    // now would only be noted: the field would show neither its hint nor its focus frame. Once the dialog
    // shows, the window is made active and the field takes the focus.
    QTimer::singleShot(0, feld, [feld] {
        if (!feld->window()->isActiveWindow())
            feld->window()->activateWindow();
        feld->zeile()->setFocus(Qt::OtherFocusReason);
    });
}
