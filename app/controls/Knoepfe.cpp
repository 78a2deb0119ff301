/*
 * Builds the Material buttons. Each text goes through woertlich, so an "&" is doubled and shown
 * rather than taken as a shortcut mark, and the forms differ only in the stil property the style
 * sheet reads. gezeigt undoes that escaping the way the toolkit reads a label.
 */
#include "Knoepfe.h"

#include "Icon.h"
#include "SymbolKnopf.h"

#include <QPushButton>
#include <QStyle>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace Knoepfe {

namespace {
QPushButton *knopf(const QString &text, const QString &stil, QWidget *parent)
{
    auto *k = new QPushButton(woertlich(text), parent);
    if (!stil.isEmpty())
        k->setProperty("stil", stil);
    k->setCursor(Qt::PointingHandCursor);
    return k;
}
} // namespace

QPushButton *gefuellt(const QString &t, QWidget *parent) { return knopf(t, {}, parent); }
QPushButton *tonal(const QString &t, QWidget *parent) { return knopf(t, u"tonal"_s, parent); }
QPushButton *umrandet(const QString &t, QWidget *parent) { return knopf(t, u"umrandet"_s, parent); }
QPushButton *text(const QString &t, QWidget *parent) { return knopf(t, u"text"_s, parent); }

QToolButton *icon(char32_t glyph, const QString &tooltip, QWidget *parent)
{
    auto *k = new SymbolKnopf(parent);
    k->setIcon(Icon::icon(glyph));
    k->setIconSize(QSize(24, 24));
    k->setToolTip(klartextTooltip(tooltip));
    // The accessible name takes the raw text, not the tooltip form.
    k->setAccessibleName(tooltip);
    k->setCursor(Qt::PointingHandCursor);
    return k;
}

QString woertlich(const QString &text)
{
    QString t = text;
    // Example: "A & B" becomes "A && B", which the button shows as "A & B".
    t.replace(u'&', u"&&"_s);
    return t;
}

QString gezeigt(const QString &text)
{
    QString t;
    t.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A single "&" is skipped; "&&" yields one "&" and skips its second half. Example: "&Save
        // && Exit" gives "Save & Exit"; a trailing lone "&" is dropped.
        if (text[i] != u'&') {
            t += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == u'&') {
            t += u'&';
            ++i;
        }
    }
    return t;
}

void setzeText(QAbstractButton *knopf, const QString &text) { knopf->setText(woertlich(text)); }

QString klartextTooltip(const QString &text)
{
    // Kept as written: screen readers read the tooltip as the description, and the application's tooltip
    // filter shows it escaped whenever it looks like markup.
    return text;
}

QString tippAlsHtml(const QString &text)
{
    // A tooltip is rich text whenever it looks like it; escaped inside a paragraph it never does.
    return u"<p style=\"white-space:pre-wrap\">"_s + text.toHtmlEscaped() + u"</p>"_s;
}

void setzeStil(QWidget *w, const QString &stil)
{
    w->setProperty("stil", stil);
    // Unpolish and polish make the style sheet match rules against the new property value; without
    // them the old look stays.
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

QPushButton *mitSymbol(QPushButton *k, char32_t symbol, QColor FarbRollen::*farbe)
{
    // The role is handed over as a function of the colour roles, not as a fixed colour, so the
    // icon reads it from whatever roles it is given.
    k->setIcon(Icon::icon(symbol, [farbe](const FarbRollen &r) { return r.*farbe; }));
    return k;
}

} // namespace Knoepfe
