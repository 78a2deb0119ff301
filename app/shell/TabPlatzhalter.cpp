#include "TabPlatzhalter.h"

#include "ThemaErsatz.h"

#include <QLabel>
#include <QVBoxLayout>

TabPlatzhalter::TabPlatzhalter(const QString &titel, QWidget *parent) : QWidget(parent)
{
    auto *kopf = new QLabel(titel);
    kopf->setObjectName(QStringLiteral("titel"));
    kopf->setTextFormat(Qt::PlainText);
    QFont f = kopf->font();
    f.setPixelSize(21);
    f.setWeight(QFont::ExtraBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
    kopf->setFont(f);
    kopf->setFixedHeight(64);
    kopf->setContentsMargins(16, 0, 16, 0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(kopf);
    layout->addStretch(1);
}
