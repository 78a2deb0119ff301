/*
 * A tappable row that paints its own hover and press layer, focus ring and icons, while labels and
 * two empty placeholder widgets do the layout. The placeholders m_symbolPlatz and m_endPlatz
 * reserve 24 px squares whose geometry paintEvent uses to draw the icons, and they let the mouse
 * through so that the button gets every click. setzeLaedt puts a spinner into the leading
 * placeholder in place of the symbol, and setzeTippbar switches cursor, keyboard focus and hover
 * repaints together.
 */
#include "SyncZeile.h"

#include "LadeKreis.h"
#include "Thema.h"
#include "Zustand.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int symbolGroesse = 24;
} // namespace

SyncZeile::SyncZeile(const QString &symbol, const QString &titel, const QString &untertitel, QWidget *parent)
    // Parts made inside the row from the start: shown before they are laid out, they would each open as a
    // window of their own and take the keyboard away from the application's window.
    : QAbstractButton(parent), m_symbol(symbol), m_zeile(new QHBoxLayout(this)), m_symbolPlatz(new QWidget(this)),
      m_endPlatz(new QWidget(this)), m_titel(new QLabel(titel, this)), m_untertitel(new QLabel(untertitel, this))
{
    setText(titel);
    setAccessibleName(titel);
    setAccessibleDescription(untertitel);
    // A row takes no focus until setzeTippbar makes it tappable.
    setFocusPolicy(Qt::NoFocus);
    QSizePolicy politik(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The labels wrap, so the row's height depends on its width.
    politik.setHeightForWidth(true);
    setSizePolicy(politik);

    m_zeile->setContentsMargins(16, 12, 16, 12);
    m_zeile->setSpacing(16);
    m_symbolPlatz->setFixedSize(symbolGroesse, symbolGroesse);
    m_symbolPlatz->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A hidden placeholder takes no room, so a row without a symbol starts its text at the left
    // margin.
    m_symbolPlatz->setVisible(!symbol.isEmpty());
    m_zeile->addWidget(m_symbolPlatz, 0, Qt::AlignVCenter);

    auto *texte = new QVBoxLayout;
    texte->setSpacing(2);
    for (QLabel *l : {m_titel, m_untertitel}) {
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        texte->addWidget(l);
    }
    QFont f = m_titel->font();
    f.setPixelSize(16);
    m_titel->setFont(f);
    f.setPixelSize(14);
    m_untertitel->setFont(f);
    m_untertitel->setProperty("stil", u"gedaempft"_s);
    m_untertitel->setVisible(!untertitel.isEmpty());
    m_zeile->addLayout(texte, 1);

    m_endPlatz->setFixedSize(symbolGroesse, symbolGroesse);
    m_endPlatz->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_endPlatz->hide();
    m_zeile->addWidget(m_endPlatz, 0, Qt::AlignVCenter);
}

void SyncZeile::setzeTitel(const QString &titel)
{
    setText(titel);
    setAccessibleName(titel);
    m_titel->setText(titel);
}

void SyncZeile::setzeUntertitel(const QString &untertitel)
{
    setAccessibleDescription(untertitel);
    m_untertitel->setText(untertitel);
    m_untertitel->setVisible(!untertitel.isEmpty());
}

void SyncZeile::setzeSymbol(const QString &symbol, Icon::Farbwahl farbe)
{
    m_symbol = symbol;
    m_farbe = std::move(farbe);
    // The placeholder stays visible while a spinner sits in it, even with no symbol.
    m_symbolPlatz->setVisible(!symbol.isEmpty() || m_laedt);
    update();
}

void SyncZeile::setzeLaedt(bool laedt)
{
    if (laedt && !m_laedt) {
        // A 16 px spinner at 4, 4 is centred in the 24 px place: (24 - 16) / 2 = 4.
        m_laedt = new LadeKreis(16, m_symbolPlatz);
        m_laedt->setGeometry(4, 4, 16, 16);
        m_laedt->show();
    } else if (!laedt && m_laedt) {
        // The spinner is a child of the placeholder; deleting it and nulling the pointer lets
        // paintEvent draw the symbol again.
        delete m_laedt;
        m_laedt = nullptr;
    }
    m_symbolPlatz->setVisible(!m_symbol.isEmpty() || m_laedt);
    update();
}

void SyncZeile::setzeEndSymbol(const QString &symbol)
{
    m_endSymbol = symbol;
    m_endPlatz->setVisible(!symbol.isEmpty());
    update();
}

void SyncZeile::setzeEnde(QWidget *ende)
{
    ende->setAttribute(Qt::WA_TransparentForMouseEvents);
    ende->setFocusPolicy(Qt::NoFocus);
    m_zeile->addWidget(ende, 0, Qt::AlignVCenter);
}

void SyncZeile::setzeTippbar(bool tippbar)
{
    m_tippbar = tippbar;
    setCursor(tippbar ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(tippbar ? Qt::StrongFocus : Qt::NoFocus);
    // Hover lets enter and leave repaint the row, which paintEvent needs for its hover layer.
    setAttribute(Qt::WA_Hover, tippbar);
    update();
}

void SyncZeile::setzeKompakt(bool kompakt)
{
    // Compact rows use 6 px above and below instead of 12.
    const int rand = kompakt ? 6 : 12;
    m_zeile->setContentsMargins(16, rand, 16, rand);
}

void SyncZeile::focusInEvent(QFocusEvent *ereignis)
{
    // Only focus reached by keyboard is marked, not the focus a click leaves behind.
    m_tastaturFokus = ereignis->reason() == Qt::TabFocusReason || ereignis->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(ereignis);
}

void SyncZeile::paintEvent(QPaintEvent *)
{
    const FarbRollen &r = Thema::i().rollen();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The layer covers the row less 4 px on each side, at 8 % of onSurface on hover and 12 % while
    // pressed; a disabled row shows none.
    if (m_tippbar && isEnabled() && (underMouse() || isDown())) {
        p.setPen(Qt::NoPen);
        p.setBrush(mitDeckkraft(r.onSurface, isDown() ? 0.12 : 0.08));
        p.drawRoundedRect(QRectF(rect()).adjusted(4, 0, -4, 0), 12, 12);
    }
    if (m_tippbar && hasFocus() && m_tastaturFokus)
        maleFokusRing(p, QRectF(rect()).adjusted(4, 0, -4, 0), 12, r.onSurface);
    // A disabled row draws every icon in onSurface at 38 % instead of its own colour.
    const auto farbe = [&](const QColor &c) { return isEnabled() ? c : mitDeckkraft(r.onSurface, 0.38); };
    // The symbol is skipped while the spinner occupies its place; without a colour choice it uses
    // onSurfaceVariant.
    if (!m_laedt && !m_symbol.isEmpty())
        Icon::male(p, m_symbolPlatz->geometry(), m_symbol, farbe(m_farbe ? m_farbe(r) : r.onSurfaceVariant));
    if (!m_endSymbol.isEmpty())
        Icon::male(p, m_endPlatz->geometry(), m_endSymbol, farbe(r.primary));
}
