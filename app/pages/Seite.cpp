/*
 * Builds a page as a vertical layout: a fixed-height app bar above one content widget. A floating
 * button is placed by hand over the lower right corner. The bar's margins follow the page column
 * for the current width and are recomputed on every resize, show, title-wrap change and back-arrow
 * change. The back arrow and Escape both go through zurueck, which runs a custom action, asks
 * before discarding a changed form, or closes the page through schliesseSeite.
 */
#include "Seite.h"

#include "Dialoge.h"
#include "ElidierterText.h"
#include "Icon.h"
#include "Knoepfe.h"
#include "Navigation.h"
#include "Spalte.h"
#include "SymbolKnopf.h"
#include "Tabfolge.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

Seite::Seite(const QString &titel, QWidget *parent) : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    m_appBar = new QWidget(this);
    m_appBar->setObjectName(u"AppBar"_s);
    m_appBar->setAttribute(Qt::WA_StyledBackground);
    m_appBar->setFixedHeight(64);
    m_bar = new QHBoxLayout(m_appBar);
    m_bar->setSpacing(0);

    m_zurueck = new SymbolKnopf(m_appBar);
    m_zurueck->setObjectName(u"Zurueck"_s);
    m_zurueck->setToolTip(u"Zurück"_s);
    m_zurueck->setAccessibleName(u"Zurück"_s);
    m_zurueck->setIcon(Icon::icon(Icon::arrowBack));
    m_zurueck->setIconSize(QSize(24, 24));
    m_zurueck->setAutoRaise(true);
    m_zurueck->setFixedSize(48, 48);
    // The arrow stays hidden until showEvent or setzeZurueck decides; its isHidden() state steers
    // the margins in _richteAppBarAus.
    m_zurueck->hide();
    connect(m_zurueck, &QToolButton::clicked, this, &Seite::zurueck);
    m_bar->addWidget(m_zurueck);
    // Gap between the arrow and the title; _richteAppBarAus sets its width, 0 while the arrow is
    // hidden.
    m_luecke = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_bar->addSpacerItem(m_luecke);

    m_titel = new ElidierterText(QString(), m_appBar);
    m_titel->setObjectName(u"AppBarTitel"_s);
    m_bar->addWidget(m_titel, 1);
    m_bar->addSpacing(8);

    m_aktionen = new QHBoxLayout;
    m_aktionen->setSpacing(4);
    m_bar->addLayout(m_aktionen);

    m_layout->addWidget(m_appBar);
    setzeTitel(titel);
    Tabfolge::folgen(this);
}

void Seite::setzeTitel(const QString &titel)
{
    m_titel->setzeText(titel);
    setAccessibleName(titel);
}

void Seite::setzeTitelUmbruch(bool umbrechen)
{
    m_titel->setzeZeilen(umbrechen ? 0 : 1);
    if (umbrechen) {
        m_appBar->setMinimumHeight(64);
        m_appBar->setMaximumHeight(QWIDGETSIZE_MAX);
        // Lines beyond the first keep the bar's room above and below.
        m_appBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    } else {
        // setFixedHeight also sets the maximum to 64, and _richteAppBarAus reads that maximum to
        // choose no vertical margins.
        m_appBar->setFixedHeight(64);
    }
    _richteAppBarAus();
}

QString Seite::titel() const
{
    return m_titel->text();
}

void Seite::setzeInhalt(QWidget *inhalt)
{
    if (m_inhalt) {
        m_layout->removeWidget(m_inhalt);
        // The old content is deleted later, not at once.
        m_inhalt->deleteLater();
    }
    m_inhalt = inhalt;
    if (inhalt)
        m_layout->addWidget(inhalt, 1);
    // The floating button lies outside the layout, so content added after it would cover it; it is
    // raised again.
    if (m_fab)
        m_fab->raise();
}

QToolButton *Seite::aktion(const QIcon &icon, const QString &tooltip)
{
    auto *b = new SymbolKnopf(m_appBar);
    b->setIcon(icon);
    b->setIconSize(QSize(24, 24));
    b->setToolTip(tooltip);
    b->setAccessibleName(tooltip);
    b->setAutoRaise(true);
    b->setFixedSize(48, 48);
    m_aktionen->addWidget(b);
    return b;
}

QPushButton *Seite::textAktion(const QString &text)
{
    auto *b = new QPushButton(Knoepfe::woertlich(text), m_appBar);
    b->setObjectName(u"AppBarTextAktion"_s);
    b->setFlat(true);
    Knoepfe::setzeStil(b, u"text"_s);
    m_aktionen->addWidget(b);
    return b;
}

void Seite::setzeFab(QWidget *fab)
{
    // Passing the same button again keeps it; a different one, or nullptr, deletes the previous
    // button.
    if (m_fab && m_fab != fab)
        m_fab->deleteLater();
    m_fab = fab;
    if (fab) {
        // A short message sits above the page's floating button, never over it.
        fab->setProperty("snackUeber", true);
        // The page becomes the button's parent, so the button is owned by the page and placed in
        // its coordinates.
        fab->setParent(this);
        fab->show();
        fab->raise();
        platziereFab();
    }
}

void Seite::setzeZurueck(bool sichtbar)
{
    // An explicit choice (1 or 0) ends the default mode -1, in which showEvent decides by the
    // page's position on the stack.
    m_zurueckModus = sichtbar ? 1 : 0;
    m_zurueck->setVisible(sichtbar);
    _richteAppBarAus();
}

void Seite::_richteAppBarAus()
{
    // Icons and text buttons have 12 of inner room: their glyphs end where the column ends.
    const SeitenSpalte::Lage s = SeitenSpalte::aufSeite(width());
    // The right margin is the room right of the column, less the last button's 12 of inner room,
    // and at least 4. For width 1000, column start 180 and column width 640: 1000 - 180 - 640 - 12
    // = 168.
    const int rechts = qMax(4, width() - s.links - s.breite - 12);
    constexpr int pfeil = 48;
    int links = s.links;
    int luecke = 0;
    if (!m_zurueck->isHidden()) {
        // With the arrow shown, the title stays at the column's start and the 48-wide arrow plus
        // the gap go left of it. For s.links 100: gap 8, left margin 100 - 48 - 8 = 44. For
        // s.links 24: gap 12, left margin max(4, -36) = 4.
        luecke = s.links >= pfeil + 12 ? 8 : 12;
        links = qMax(4, s.links - pfeil - luecke);
    }
    m_luecke->changeSize(luecke, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // Only a wrapping bar (maximum above 64) gets 8 of margin above and below.
    const int oben = m_appBar->maximumHeight() > 64 ? 8 : 0;
    m_bar->setContentsMargins(links, oben, rechts, oben);
    // Applies the new margins and gap now, not on the next layout pass.
    m_bar->activate();
}

void Seite::platziereFab()
{
    if (!m_fab)
        return;
    m_fab->adjustSize();
    // Never smaller than its minimum size; it sits 16 from the right and bottom edges.
    const QSize s = m_fab->sizeHint().expandedTo(m_fab->minimumSize());
    m_fab->setGeometry(width() - s.width() - 16, height() - s.height() - 16, s.width(), s.height());
}

void Seite::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _richteAppBarAus();
    platziereFab();
}

void Seite::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only in the default mode: the arrow shows when the direct parent is a Navigation and this
    // page is not its bottom page.
    if (m_zurueckModus < 0) {
        const Navigation *n = qobject_cast<Navigation *>(parentWidget());
        m_zurueck->setVisible(n && n->indexOf(this) > 0);
    }
    _richteAppBarAus();
    platziereFab();
}

void Seite::zurueck()
{
    if (m_zurueckAktion) {
        m_zurueckAktion();
        return;
    }
    // Without a check, or when the form reports no change, the page closes at once.
    if (!m_geaendert || !m_geaendert()) {
        schliesseSeite(this);
        return;
    }
    // While a question is already open, another click or Escape does nothing.
    if (m_fragt)
        return;
    m_fragt = true;
    // The page may close before the answer comes; the QPointer then reads null and the answer is
    // ignored.
    QPointer<Seite> self(this);
    bestaetigen(this, u"Änderungen verwerfen?"_s, u"Deine Eingaben in diesem Formular werden nicht gespeichert."_s,
                u"Verwerfen"_s, [self](bool ja) {
                    if (!self)
                        return;
                    self->m_fragt = false;
                    if (ja)
                        schliesseSeite(self);
                });
}

void Seite::keyPressEvent(QKeyEvent *event)
{
    // Escape counts only while the back arrow is visible; otherwise the key goes on to QWidget.
    if (event->key() == Qt::Key_Escape && m_zurueck->isVisible()) {
        zurueck();
        return;
    }
    QWidget::keyPressEvent(event);
}
