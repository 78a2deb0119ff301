/*
 * Sets up a search line edit with a fixed height and font, paints the magnifier over the base
 * painting, and places a clear button that is shown only while there is text. The text margins
 * keep typed text clear of both.
 */
#include "SuchFeld.h"

#include "Icon.h"
#include "Knoepfe.h"
#include "Thema.h"

#include <QPainter>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

SuchFeld::SuchFeld(const QString &hinweis, QWidget *parent) : QLineEdit(parent)
{
    setPlaceholderText(hinweis);
    // A search text of tens of thousands of characters is no search, and the store's LIKE refuses it.
    setMaxLength(maxLaenge);
    // Read out, the hint's trailing ellipsis is noise.
    QString name = hinweis;
    if (name.endsWith(u'…'))
        name = name.chopped(1).trimmed();
    setAccessibleName(name);
    setFixedHeight(52);
    QFont f = font();
    f.setPixelSize(16);
    setFont(f);
    // The left margin makes room for the magnifier painted in paintEvent, and the right one for
    // the clear button.
    setTextMargins(30, 0, 36, 0);
    m_leeren = Knoepfe::icon(Icon::close, u"Suche leeren"_s, this);
    m_leeren->setFixedSize(40, 40);
    // The button takes no focus, so Tab skips it; a click empties the field and gives the focus
    // back to it.
    m_leeren->setFocusPolicy(Qt::NoFocus);
    m_leeren->setVisible(false);
    connect(m_leeren, &QToolButton::clicked, this, [this] {
        clear();
        setFocus();
    });
    // Driven by textChanged, so text set by the program also shows or hides the button.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) { m_leeren->setVisible(!text.isEmpty()); });
}

void SuchFeld::resizeEvent(QResizeEvent *ereignis)
{
    QLineEdit::resizeEvent(ereignis);
    // Kept 6 px from the right edge and centred vertically: at a height of 52, the 40 px button
    // sits at y 6.
    m_leeren->move(width() - m_leeren->width() - 6, (height() - m_leeren->height()) / 2);
}

void SuchFeld::paintEvent(QPaintEvent *ereignis)
{
    QLineEdit::paintEvent(ereignis);
    QPainter p(this);
    // Painted after the base class so the icon lies over the field's background; at a height of 52
    // it starts at y 14.
    Icon::male(p, QRectF(14, (height() - 24) / 2.0, 24, 24), Icon::search, Thema::i().rollen().onSurfaceVariant);
}
