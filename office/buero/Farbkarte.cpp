/*
 * Paints a rounded, tinted card that holds, in one row, an optional symbol, a column of text
 * labels made by zeile() and a box at the right for extra widgets. _faerben copies the text colour
 * into every direct-child label and into both symbol fields. It runs after each change and on a
 * palette change, so the colour follows the theme. In clickable mode the card emits geklickt on a
 * left release inside it, or on Return, Enter or Space.
 */
#include "Farbkarte.h"

#include "Icon.h"
#include "Thema.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// Paints a single symbol over its whole rectangle; with symbol 0 it paints nothing.
class SymbolFeld : public QWidget
{
public:
    char32_t symbol = 0;
    QColor farbe;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!symbol)
            return;
        QPainter p(this);
        Icon::male(p, QRectF(rect()), symbol, farbe);
    }
};

} // namespace

Farbkarte::Farbkarte(QWidget *parent) : QWidget(parent)
{
    auto *zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(20, 16, 16, 16);
    zeile->setSpacing(16);
    m_symbolFeld = new SymbolFeld;
    // Stays hidden until setzeSymbol is given a non-zero symbol.
    m_symbolFeld->hide();
    zeile->addWidget(m_symbolFeld, 0, Qt::AlignVCenter);
    m_texte = new QVBoxLayout;
    m_texte->setSpacing(2);
    zeile->addLayout(m_texte, 1);
    m_rechts = new QHBoxLayout;
    zeile->addLayout(m_rechts);
    m_grund = Farbton::von(&FarbRollen::secondaryContainer);
    m_schrift = Farbton::von(&FarbRollen::onSecondaryContainer);
}

void Farbkarte::setzeFarben(Farbton grund, Farbton schrift)
{
    m_grund = grund;
    m_schrift = schrift;
    _faerben();
    update();
}

void Farbkarte::setzeSymbol(char32_t symbol, int groesse)
{
    // The static_cast is valid because the constructor creates this field as a SymbolFeld.
    auto *feld = static_cast<SymbolFeld *>(m_symbolFeld);
    feld->symbol = symbol;
    feld->setFixedSize(groesse, groesse);
    // Passing symbol 0 hides the field again, and the text column takes its place.
    feld->setVisible(symbol != 0);
    _faerben();
}

void Farbkarte::setzeSymbolRechts(char32_t symbol)
{
    // The right symbol is created on the first call at 24 × 24 and reused after that; symbol 0
    // keeps the field but paints nothing.
    if (!m_symbolRechts) {
        m_symbolRechts = new SymbolFeld;
        m_symbolRechts->setFixedSize(24, 24);
        m_rechts->addWidget(m_symbolRechts, 0, Qt::AlignVCenter);
    }
    static_cast<SymbolFeld *>(m_symbolRechts)->symbol = symbol;
    _faerben();
}

QLabel *Farbkarte::zeile(int pixel, int gewicht)
{
    auto *l = new QLabel;
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setPixelSize(pixel);
    f.setWeight(QFont::Weight(gewicht));
    l->setFont(f);
    m_texte->addWidget(l);
    // addWidget reparents the label to the card, so it is a direct child that _faerben reaches,
    // and it gets the text colour at once.
    _faerben();
    return l;
}

void Farbkarte::_faerben()
{
    const FarbRollen &r = Thema::i().rollen();
    // onSurface is the fallback when the text Farbton is unset.
    const QColor schrift = m_schrift.in(r, r.onSurface);
    for (QLabel *l : findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, schrift);
        l->setPalette(pal);
    }
    for (QWidget *w : {m_symbolFeld, m_symbolRechts}) {
        // m_symbolRechts stays null until setzeSymbolRechts runs, and a null pointer is skipped.
        if (auto *feld = static_cast<SymbolFeld *>(w)) {
            feld->farbe = schrift;
            feld->update();
        }
    }
}

void Farbkarte::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath form;
    form.addRoundedRect(QRectF(rect()), 16, 16);
    const FarbRollen &r = Thema::i().rollen();
    p.fillPath(form, m_grund.in(r, r.secondaryContainer));
    // The hover overlay is drawn only on a clickable card, at 8 % of the text colour.
    if (m_klickbar && underMouse())
        p.fillPath(form, mitDeckkraft(m_schrift.in(r, r.onSurface), 0.08));
}

void Farbkarte::setzeKlickbar(bool klickbar)
{
    m_klickbar = klickbar;
    // WA_Hover makes entering and leaving the card repaint it, so underMouse in paintEvent stays
    // current.
    setAttribute(Qt::WA_Hover, klickbar);
    setCursor(klickbar ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(klickbar ? Qt::StrongFocus : Qt::NoFocus);
}

void Farbkarte::mouseReleaseEvent(QMouseEvent *ereignis)
{
    // A release outside the card does not count, so dragging off it cancels the click.
    if (m_klickbar && ereignis->button() == Qt::LeftButton && rect().contains(ereignis->position().toPoint()))
        emit geklickt();
    QWidget::mouseReleaseEvent(ereignis);
}

void Farbkarte::keyPressEvent(QKeyEvent *ereignis)
{
    // These keys are consumed only on a clickable card; otherwise they go to QWidget.
    if (m_klickbar && (ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter || ereignis->key() == Qt::Key_Space)) {
        emit geklickt();
        return;
    }
    QWidget::keyPressEvent(ereignis);
}

void Farbkarte::changeEvent(QEvent *ereignis)
{
    QWidget::changeEvent(ereignis);
    // Each label's palette is set by hand, so a palette change has to reapply the text colour.
    if (ereignis->type() == QEvent::PaletteChange)
        _faerben();
}
