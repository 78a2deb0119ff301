/*
 * Builds a centred overlay dialog inside flaeche(). The constructor stacks the title, an empty
 * content column for callers to fill and a button bar. The button methods append to that bar and
 * wire clicks to reject, done or accept. _flaecheIn sizes the area from the width it will get.
 */
#include "ZentrierterDialog.h"

#include "AktionsLeiste.h"
#include "Klartext.h"
#include "Knoepfe.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

ZentrierterDialog::ZentrierterDialog(QWidget *kontext, const QString &titel, int maxBreite)
    : Ueberlagerung(kontext), m_maxBreite(maxBreite)
{
    setWindowTitle(titel);
    setAccessibleName(titel);
    auto *spalte = new QVBoxLayout(flaeche());
    spalte->setContentsMargins(24, 24, 24, 20);
    spalte->setSpacing(16);
    m_titel = klartextLabel(titel);
    m_titel->setObjectName(u"titel"_s);
    m_titel->setStyleSheet(u"font-size: 24px;"_s);
    spalte->addWidget(m_titel);
    m_inhalt = new QVBoxLayout;
    m_inhalt->setContentsMargins(0, 0, 0, 0);
    m_inhalt->setSpacing(12);
    // Stretch 1 gives any leftover height to the content, so title and buttons keep their natural
    // size.
    spalte->addLayout(m_inhalt, 1);
    m_knoepfe = new AktionsLeiste;
    spalte->addSpacing(4);
    spalte->addLayout(m_knoepfe);
}

QPushButton *ZentrierterDialog::abbrechenKnopf(const QString &text)
{
    auto *k = Knoepfe::text(text);
    m_knoepfe->addWidget(k);
    connect(k, &QPushButton::clicked, this, &QDialog::reject);
    return k;
}

QPushButton *ZentrierterDialog::textKnopf(const QString &text, int ergebnis)
{
    auto *k = Knoepfe::text(text);
    m_knoepfe->addWidget(k);
    connect(k, &QPushButton::clicked, this, [this, ergebnis] { done(ergebnis); });
    return k;
}

QPushButton *ZentrierterDialog::aktionKnopf(const QString &text, bool schliesst)
{
    auto *k = Knoepfe::gefuellt(text);
    // setDefault makes this the button the dialog presses on Enter, even when it does not close
    // the dialog.
    k->setDefault(true);
    m_knoepfe->addWidget(k);
    if (schliesst)
        connect(k, &QPushButton::clicked, this, &QDialog::accept);
    return k;
}

QRect ZentrierterDialog::_flaecheIn(const QRect &bereich) const
{
    // The width is fixed first so that a height-for-width layout can report the height wrapped
    // text needs at it. Example: an area 1000 px wide with m_maxBreite 560 gives 560; one 300 px
    // wide gives 280, not 252.
    const int breite = qBound(280, bereich.width() - 48, m_maxBreite);
    const int gewuenscht = flaeche()->layout()->hasHeightForWidth() ? flaeche()->layout()->heightForWidth(breite)
                                                                     : flaeche()->sizeHint().height();
    // A reported height of 0 or less falls back to the size hint, and the result is capped at the
    // area's height less 48.
    const int h = qMin(gewuenscht > 0 ? gewuenscht : flaeche()->sizeHint().height(), bereich.height() - 48);
    return QRect(bereich.center().x() - breite / 2, bereich.center().y() - h / 2, breite, h);
}
