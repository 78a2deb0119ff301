/*
 * Builds a row with a title and a wrapped explanation in small style, which take the spare width,
 * and an Umschalter at the right. The row's own mouse handlers turn a left click anywhere on it
 * into a click of the switch.
 */
#include "SchalterFeld.h"

#include "Umschalter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

SchalterFeld::SchalterFeld(const QString &titel, const QString &text, QWidget *parent) : QWidget(parent)
{
    auto *zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(16, 4, 8, 4);
    zeile->setSpacing(16);
    auto *texte = new QVBoxLayout;
    texte->setSpacing(2);
    auto *kopf = new QLabel(titel);
    kopf->setTextFormat(Qt::PlainText);
    QFont f = kopf->font();
    f.setPixelSize(16);
    kopf->setFont(f);
    auto *erklaerung = new QLabel(text);
    erklaerung->setTextFormat(Qt::PlainText);
    erklaerung->setWordWrap(true);
    erklaerung->setProperty("stil", u"klein"_s);
    texte->addWidget(kopf);
    texte->addWidget(erklaerung);
    zeile->addLayout(texte, 1);
    m_schalter = new Umschalter;
    // The switch carries the row's title and explanation as its accessible texts.
    m_schalter->setAccessibleName(titel);
    m_schalter->setAccessibleDescription(text);
    zeile->addWidget(m_schalter, 0, Qt::AlignVCenter);
    setCursor(Qt::PointingHandCursor);
}

// Accepting only left presses makes this widget get the matching release; other buttons pass on to
// the parent.
void SchalterFeld::mousePressEvent(QMouseEvent *ereignis) { ereignis->setAccepted(ereignis->button() == Qt::LeftButton); }

void SchalterFeld::mouseReleaseEvent(QMouseEvent *ereignis)
{
    // A release after dragging off the row does not toggle. click() toggles the switch and emits
    // its signals as a real click would.
    if (ereignis->button() == Qt::LeftButton && rect().contains(ereignis->position().toPoint()))
        m_schalter->click();
}
