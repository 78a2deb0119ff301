/*
 * Builds a centred dialog around a Kalender bounded by erster and letzter, with today marked. It
 * opens without blocking and is returned at once, so the choice reaches the caller only through
 * the callback.
 */
#include "Datumwahl.h"

#include "Kalender.h"
#include "Plattform.h"
#include "ZentrierterDialog.h"

#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

QDialog *waehleDatum(QWidget *kontext, const QDate &tag, const QDate &erster, const QDate &letzter,
                     std::function<void(const QDate &)> gewaehlt)
{
    auto *dialog = new ZentrierterDialog(kontext, u"Datum wählen"_s, 360);
    dialog->setObjectName(u"Datumwahl"_s);
    auto *kalender = new Kalender(tag, erster, letzter, Plattform::jetzt().date());
    kalender->setAccessibleName(u"Datum"_s);
    dialog->inhalt()->addWidget(kalender);
    dialog->abbrechenKnopf();
    dialog->aktionKnopf(u"OK"_s);
    // The lambda owns the callback and runs only when the dialog is accepted, reading the
    // calendar's choice at that moment.
    QObject::connect(dialog, &QDialog::accepted, dialog,
                     [kalender, gewaehlt = std::move(gewaehlt)] { gewaehlt(kalender->wahl()); });
    dialog->open();
    kalender->setFocus();
    return dialog;
}
