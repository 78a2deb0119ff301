/*
 * Full-page photo viewer: a top bar with a white back button and the title above a ZoomBild that
 * fills the rest, on a black ground painted in paintEvent. The back button and Escape both leave
 * through schliesseSeite.
 */
#include "FotoAnsicht.h"

#include "Icon.h"
#include "Navigation.h"
#include "SymbolKnopf.h"
#include "ZoomBild.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

FotoAnsicht::FotoAnsicht(const QString &pfad, const QString &titel, QWidget *parent) : QWidget(parent)
{
    setAccessibleName(titel);
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    auto *leiste = new QHBoxLayout;
    leiste->setContentsMargins(4, 8, 16, 8);
    leiste->setSpacing(12);
    auto *zurueck = new SymbolKnopf;
    zurueck->setObjectName(u"Zurueck"_s);
    // White on the black ground, its focus ring with it.
    zurueck->setStyleSheet(u"QToolButton { color: white; }"_s);
    zurueck->setIcon(Icon::icon(Icon::arrowBack, QColor(Qt::white)));
    zurueck->setIconSize(QSize(24, 24));
    zurueck->setFixedSize(48, 48);
    zurueck->setToolTip(u"Zurück"_s);
    zurueck->setAccessibleName(u"Zurück"_s);
    connect(zurueck, &QToolButton::clicked, this, [this] { schliesseSeite(this); });
    leiste->addWidget(zurueck);
    m_titel = new QLabel(titel);
    m_titel->setTextFormat(Qt::PlainText);
    m_titel->setStyleSheet(u"color: white; font-size: 21px; font-weight: 900;"_s);
    // Stretch 1 gives the title the width the button leaves.
    leiste->addWidget(m_titel, 1);
    spalte->addLayout(leiste);

    m_bild = new ZoomBild(pfad);
    m_bild->setAccessibleName(u"Foto von "_s + titel);
    // Stretch 1 lets the picture take all height below the bar.
    spalte->addWidget(m_bild, 1);
}

QString FotoAnsicht::titel() const { return m_titel->text(); }
qreal FotoAnsicht::zoom() const { return m_bild->zoom(); }

void FotoAnsicht::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Black is filled over the whole widget on each paint, and the children draw over it.
    p.fillRect(rect(), Qt::black);
}

void FotoAnsicht::keyPressEvent(QKeyEvent *ereignis)
{
    if (ereignis->key() == Qt::Key_Escape) {
        schliesseSeite(this);
        return;
    }
    // Keys other than Escape go on to the base class.
    QWidget::keyPressEvent(ereignis);
}
