#include "Zeitwahl.h"

#include "ZentrierterDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

using namespace Qt::Literals::StringLiterals;

namespace {

// Hour or minute with two digits, going round past its end. Two number fields rather than one time field:
// a screen reader reads each one's value as the arrow keys change it.
class ZeitTeil : public QSpinBox
{
public:
    ZeitTeil(int hoechstens, int wert, const QString &name)
    {
        setRange(0, hoechstens);
        setWrapping(true);
        setValue(wert);
        setAccessibleName(name);
        setAlignment(Qt::AlignCenter);
        setButtonSymbols(QAbstractSpinBox::NoButtons);
        // Qt's accessible of a number field reads its step from a property of this name, which only the
        // other kinds of number field have; without it a screen reader steps by a share of the range.
        setProperty("stepSize", 1);
        QFont f = font();
        f.setPixelSize(40);
        f.setWeight(QFont::Bold);
        setFont(f);
        setMinimumHeight(80);
        setMinimumWidth(96);
    }

protected:
    QString textFromValue(int wert) const override { return u"%1"_s.arg(wert, 2, 10, QChar(u'0')); }
};

} // namespace

QDialog *waehleUhrzeit(QWidget *kontext, const QString &titel, int minuten, std::function<void(int)> gewaehlt)
{
    auto *dialog = new ZentrierterDialog(kontext, titel, 360);
    dialog->setObjectName(u"Uhrzeitwahl"_s);
    auto *stunde = new ZeitTeil(23, minuten / 60 % 24, titel + u", Stunde"_s);
    stunde->setObjectName(u"Stunde"_s);
    auto *minute = new ZeitTeil(59, minuten % 60, titel + u", Minute"_s);
    minute->setObjectName(u"Minute"_s);
    auto *zeile = new QHBoxLayout;
    zeile->setSpacing(8);
    zeile->addStretch();
    zeile->addWidget(stunde);
    auto *doppelpunkt = new QLabel(u":"_s);
    QFont f = stunde->font();
    doppelpunkt->setFont(f);
    zeile->addWidget(doppelpunkt);
    zeile->addWidget(minute);
    zeile->addStretch();
    dialog->inhalt()->addLayout(zeile);
    dialog->abbrechenKnopf();
    dialog->aktionKnopf(u"OK"_s);
    QObject::connect(dialog, &QDialog::accepted, dialog, [stunde, minute, gewaehlt = std::move(gewaehlt)] {
        gewaehlt(stunde->value() * 60 + minute->value());
    });
    dialog->open();
    stunde->setFocus();
    stunde->selectAll();
    return dialog;
}
