/*
 * Stacks a 56 px symbol, a wrapped centred title and, only for a non-empty text, a muted line in
 * one column. The stretches above and below keep the group centred vertically.
 */
#include "LeerHinweis.h"

#include "Icon.h"
#include "Thema.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

class GrossesIcon : public QWidget
{
public:
    explicit GrossesIcon(char32_t glyph) : m_glyph(glyph) { setFixedSize(56, 56); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Reads the outline colour at every paint rather than storing it.
        Icon::male(p, QRectF(rect()), m_glyph, Thema::i().rollen().outline);
    }

private:
    char32_t m_glyph;
};

} // namespace

LeerHinweis::LeerHinweis(char32_t icon, const QString &titel, const QString &text, QWidget *parent) : QWidget(parent)
{
    // One name for screen readers: the title alone, or the title, ". " and the text.
    setAccessibleName(text.isEmpty() ? titel : titel + u". "_s + text);
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(32, 32, 32, 32);
    spalte->setSpacing(0);
    spalte->addStretch();
    spalte->addWidget(new GrossesIcon(icon), 0, Qt::AlignHCenter);
    spalte->addSpacing(12);
    m_titel = new QLabel(titel);
    m_titel->setTextFormat(Qt::PlainText);
    m_titel->setWordWrap(true);
    m_titel->setAlignment(Qt::AlignCenter);
    m_titel->setProperty("stil", u"titelMittel"_s);
    spalte->addWidget(m_titel);
    if (!text.isEmpty()) {
        spalte->addSpacing(6);
        // Created only here, so text() stays nullptr for a notice without text.
        m_text = new QLabel(text);
        m_text->setTextFormat(Qt::PlainText);
        m_text->setWordWrap(true);
        m_text->setAlignment(Qt::AlignCenter);
        m_text->setProperty("stil", u"gedaempft"_s);
        spalte->addWidget(m_text);
    }
    spalte->addStretch();
}
