#include "Zeitwahl.h"

#include "ZentrierterDialog.h"

#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

QDialog *waehleUhrzeit(QWidget *kontext, const QString &titel, int minuten, std::function<void(int)> gewaehlt)
{
    auto *dialog = new ZentrierterDialog(kontext, titel, 360);
    dialog->setObjectName(u"Uhrzeitwahl"_s);
    auto *zeit = new QTimeEdit(QTime(minuten / 60 % 24, minuten % 60));
    zeit->setObjectName(u"Uhrzeit"_s);
    zeit->setAccessibleName(titel);
    zeit->setDisplayFormat(u"HH:mm"_s);
    zeit->setAlignment(Qt::AlignCenter);
    zeit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    QFont f = zeit->font();
    f.setPixelSize(40);
    f.setWeight(QFont::Bold);
    zeit->setFont(f);
    zeit->setMinimumHeight(80);
    dialog->inhalt()->addWidget(zeit);
    dialog->abbrechenKnopf();
    dialog->aktionKnopf(u"OK"_s);
    QObject::connect(dialog, &QDialog::accepted, dialog, [zeit, gewaehlt = std::move(gewaehlt)] {
        const QTime t = zeit->time();
        gewaehlt(t.hour() * 60 + t.minute());
    });
    dialog->open();
    zeit->setFocus();
    return dialog;
}
