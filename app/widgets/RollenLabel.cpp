/*
 * Colours a plain-text label from a theme colour role. _faerbe resolves the Farbwahl against the
 * current roles, or uses onSurface when it is empty, and sets it at the stored opacity as
 * WindowText. It runs at construction, on each setzeFarbe and on every theme change.
 */
#include "RollenLabel.h"

#include "Thema.h"

RollenLabel::RollenLabel(const QString &text, Icon::Farbwahl farbe, double deckkraft, QWidget *parent)
    : QLabel(text, parent), m_farbe(std::move(farbe)), m_deckkraft(deckkraft)
{
    setTextFormat(Qt::PlainText);
    // Connected before the first colouring, so the label follows every later theme change.
    connect(&Thema::i(), &Thema::geaendert, this, &RollenLabel::_faerbe);
    _faerbe();
}

void RollenLabel::setzeFarbe(Icon::Farbwahl farbe, double deckkraft)
{
    m_farbe = std::move(farbe);
    m_deckkraft = deckkraft;
    _faerbe();
}

void RollenLabel::setzeSchrift(int pixel, QFont::Weight gewicht)
{
    QFont f = font();
    f.setPixelSize(pixel);
    f.setWeight(gewicht);
    setFont(f);
}

void RollenLabel::_faerbe()
{
    QPalette p = palette();
    const QColor farbe = m_farbe ? m_farbe(Thema::i().rollen()) : Thema::i().rollen().onSurface;
    p.setColor(QPalette::WindowText, mitDeckkraft(farbe, m_deckkraft));
    setPalette(p);
}
