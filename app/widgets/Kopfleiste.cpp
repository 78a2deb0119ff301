/*
 * Builds a 64 px top bar as one row: a hidden back button, a spacer, the stretching title and a
 * nested row for actions added later. beobachte turns a scroll bar's value into a flag that
 * paintEvent reads to pick the plain or the tinted surface.
 */
#include "Kopfleiste.h"

#include "Icon.h"
#include "Knoepfe.h"
#include "Thema.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

Kopfleiste::Kopfleiste(const QString &titel, QWidget *parent) : QWidget(parent)
{
    setFixedHeight(64);
    auto *zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(4, 8, 8, 8);
    zeile->setSpacing(4);
    m_zurueck = Knoepfe::icon(Icon::arrowBack, u"Zurück"_s);
    m_zurueck->setIcon(Icon::icon(Icon::arrowBack, [](const FarbRollen &r) { return r.onSurface; }));
    m_zurueck->hide();
    zeile->addWidget(m_zurueck);
    zeile->addSpacing(12);
    m_titel = new QLabel(titel);
    m_titel->setTextFormat(Qt::PlainText);
    m_titel->setProperty("stil", u"titel"_s);
    QFont f = m_titel->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
    m_titel->setFont(f);
    m_titel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    zeile->addWidget(m_titel, 1);
    m_aktionen = new QHBoxLayout;
    m_aktionen->setSpacing(0);
    zeile->addLayout(m_aktionen);
}

void Kopfleiste::setzeTitel(const QString &titel) { m_titel->setText(titel); }

void Kopfleiste::zeigeZurueck(bool zeigen)
{
    m_zurueck->setVisible(zeigen);
    // Item 1 is the spacing added after the back button: 4 px beside it, 12 px without it, so with
    // the 4 px left margin a bare title starts 16 px in.
    layout()->itemAt(1)->spacerItem()->changeSize(zeigen ? 4 : 12, 0);
    layout()->invalidate();
}

void Kopfleiste::fuegeAktionHinzu(QWidget *aktion) { m_aktionen->addWidget(aktion); }

void Kopfleiste::beobachte(QAbstractScrollArea *bereich)
{
    connect(bereich->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int wert) {
        // Repaints only when the flag flips, for example when scrolling from 0 to 1, not on every
        // later value.
        if ((wert > 0) != m_untergescrollt) {
            m_untergescrollt = wert > 0;
            update();
        }
    });
}

void Kopfleiste::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const FarbRollen &r = Thema::i().rollen();
    // Elevation 2 shows as the surface tint over the surface.
    p.fillRect(rect(), m_untergescrollt ? ueberlagert(r.surface, r.surfaceTint, 0.08) : r.surface);
}
