/*
 * Builds the fixed-height page bar as one horizontal row: an optional back button, an optional
 * title, then a stretch. Widgets passed to fuegeAktionHinzu are added after the stretch, so they
 * sit at the end of the bar. Clicking the back button or pressing Escape emits zurueck.
 */
#include "SeitenKopf.h"

#include "ThemaErsatz.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

SeitenKopf::SeitenKopf(const QString &titel, bool mitZurueck, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"seitenKopf"_s);
    setFixedHeight(64);
    m_zeile = new QHBoxLayout(this);
    // With a back button the left margin is 4, so the 24-pixel icon centred in the 48-pixel button
    // starts at 4 + (48-24)/2 = 16, the same inset the title gets without a button.
    m_zeile->setContentsMargins(mitZurueck ? 4 : 16, 0, 8, 0);
    m_zeile->setSpacing(4);
    if (mitZurueck) {
        auto *zurueckKnopf = new QToolButton;
        zurueckKnopf->setObjectName(u"zurueck"_s);
        zurueckKnopf->setIcon(ersatzSymbol(0xe5c4, 24, ersatzFarben().onSurface));
        zurueckKnopf->setIconSize(QSize(24, 24));
        zurueckKnopf->setFixedSize(48, 48);
        zurueckKnopf->setAutoRaise(true);
        zurueckKnopf->setToolTip(u"Zurück"_s);
        zurueckKnopf->setAccessibleName(u"Zurück"_s);
        // Escape triggers the button's clicked signal, which emits zurueck just like a click
        // would.
        zurueckKnopf->setShortcut(QKeySequence(Qt::Key_Escape));
        connect(zurueckKnopf, &QToolButton::clicked, this, &SeitenKopf::zurueck);
        m_zeile->addWidget(zurueckKnopf);
    }
    if (!titel.isEmpty()) {
        auto *label = new QLabel(titel);
        label->setObjectName(u"titel"_s);
        // Plain text, so a title containing markup characters is shown exactly as written.
        label->setTextFormat(Qt::PlainText);
        QFont f = label->font();
        f.setPixelSize(21);
        f.setWeight(QFont::ExtraBold);
        f.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
        label->setFont(f);
        m_zeile->addWidget(label);
    }
    // Everything added later through fuegeAktionHinzu goes after this stretch, which pushes it to
    // the right edge.
    m_zeile->addStretch(1);
}

void SeitenKopf::fuegeAktionHinzu(QWidget *aktion) { m_zeile->addWidget(aktion); }
