#include "Stunden.h"

#include "Dialoge.h"
#include "MitarbeiterFormScreen.h"
#include "Navigation.h"
#include "Repo.h"
#include "StundenDialog.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

void stundenErfassenDialog(QWidget *kontext, qint64 baustelleId)
{
    QList<Mitarbeiter> aktive;
    try {
        aktive = Repo::i().mitarbeiterListe(true);
    } catch (const std::exception &) {
        return;  // as with a failing save: nothing opens, nothing is said
    }
    if (!kontext || !kontext->isVisible())
        return;
    if (aktive.isEmpty()) {
        QPointer<QWidget> ziel(kontext);
        bestaetigen(kontext, u"Noch keine Mitarbeiter"_s,
                    u"Um Stunden zu erfassen, lege zuerst unter Mehr → Mitarbeiter & Löhne einen Mitarbeiter an "
                    u"(auch dich selbst)."_s,
                    u"Jetzt anlegen"_s, [ziel](bool ja) {
                        if (ja && ziel && ziel->isVisible())
                            oeffneSeite(ziel, new MitarbeiterFormScreen);
                    });
        return;
    }
    zeitErfassenDialog(kontext, baustelleId, aktive);
}

QDialog *zeitErfassenDialog(QWidget *kontext, qint64 baustelleId, const QList<Mitarbeiter> &aktive)
{
    auto *dialog = new StundenDialog(kontext, baustelleId, aktive);
    QObject::connect(dialog, &QDialog::accepted, dialog, [dialog] {
        try {
            // Hours that come out at 0 or less are dropped by the store without a word.
            Repo::i().erfasseStunden(dialog->erfassung());
        } catch (const std::exception &) {
            // The dialog is closed already; nothing is shown.
        }
    });
    dialog->open();
    return dialog;
}
