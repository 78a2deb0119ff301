/*
 * Builds a section heading row. Its title label takes the spare width and is marked as a heading
 * for screen readers, and a text button can be added at its right on demand. The file also holds
 * two free helpers: one makes a muted, wrapped hint label, and one empties a layout.
 */
#include "SektionsKopf.h"

#include "Bedienzugang.h"
#include "Icon.h"
#include "Knoepfe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

SektionsKopf::SektionsKopf(const QString &titel, QWidget *parent) : QWidget(parent)
{
    auto *zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 12, 0, 0);
    m_titel = new QLabel(titel);
    m_titel->setTextFormat(Qt::PlainText);
    m_titel->setProperty("stil", u"titelMittel"_s);
    m_titel->setAccessibleName(titel);
    // A screen reader's heading navigation goes from block to block.
    Zugang::alsUeberschrift(m_titel);
    zeile->addWidget(m_titel, 1);
    setMinimumHeight(52);
}

QPushButton *SektionsKopf::knopf(char32_t icon, const QString &text)
{
    // Later calls return the first button as it is and ignore the new icon and text.
    if (!m_knopf) {
        m_knopf = Knoepfe::text(text);
        m_knopf->setIcon(Icon::icon(icon, [](const FarbRollen &r) { return r.primary; }));
        m_knopf->setIconSize(QSize(18, 18));
        // The cast relies on the constructor having given this widget a QHBoxLayout.
        static_cast<QHBoxLayout *>(layout())->addWidget(m_knopf);
    }
    return m_knopf;
}

QLabel *hinweisZeile(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setProperty("stil", u"gedaempft"_s);
    l->setContentsMargins(0, 0, 0, 4);
    return l;
}

void leere(QLayout *layout)
{
    while (QLayoutItem *alt = layout->takeAt(0)) {
        if (QWidget *w = alt->widget()) {
            w->hide();
            w->deleteLater();
        } else if (QLayout *innen = alt->layout()) {
            // Nested layouts are emptied first; deleting their item then deletes the inner layout
            // itself.
            leere(innen);
        }
        delete alt;
    }
}
