/*
 * Sizes a dialog to its size hint, grown to at least 640×480 and cut to the window's size, caps
 * its minimum at 240×320 and centres it over the window.
 */
#include "Fensterpassung.h"

#include <QDialog>

void passeInFenster(QDialog *dialog, const QWidget *fenster)
{
    const QRect platz = fenster->geometry();
    const QSize gewuenscht = dialog->sizeHint().expandedTo(QSize(640, 480));
    const QSize groesse = gewuenscht.boundedTo(platz.size());
    dialog->setMinimumSize(groesse.boundedTo(QSize(240, 320)));
    dialog->setMaximumSize(platz.size());
    dialog->resize(groesse);
    dialog->move(platz.center() - QPoint(groesse.width() / 2, groesse.height() / 2));
}
