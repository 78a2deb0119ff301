#include "Spalte.h"

#include "Seite.h"
#include "Tabfolge.h"

#include <QAbstractScrollArea>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

namespace SeitenSpalte {

Lage aufSeite(int seitenBreite)
{
    const int breite = qBound(0, seitenBreite - 2 * rand, hoechstBreite);
    return {qMax(rand, (seitenBreite - breite) / 2), breite};
}

Lage in(const QWidget *w)
{
    const QWidget *seite = w;
    while (!qobject_cast<const Seite *>(seite) && !seite->isWindow() && seite->parentWidget())
        seite = seite->parentWidget();
    const Lage s = aufSeite(seite->width());
    const int links = s.links - w->mapTo(seite, QPoint(0, 0)).x();
    // A scroll bar takes its room from the page's right margin; the left edge stays where it is.
    return {links, qBound(0, s.breite, w->width() - links)};
}

QRect inZeile(const QWidget *ansicht, const QRect &zeile)
{
    const auto *bereich = qobject_cast<const QAbstractScrollArea *>(ansicht);
    const Lage l = in(bereich ? bereich->viewport() : ansicht);
    return {zeile.left() + l.links, zeile.top(), l.breite, zeile.height()};
}

} // namespace SeitenSpalte

namespace {

// Holds one item on the page column of the widget it lays out. Its minimum is the item's and the
// page margins, so a page that was wide can become narrow again.
class SpaltenLayout : public QLayout
{
public:
    // `seitenInhalt`: the layout holds the content of a scrolling page (see minimumSize).
    explicit SpaltenLayout(QWidget *traeger, bool seitenInhalt = false) : QLayout(traeger), m_seitenInhalt(seitenInhalt)
    {
        setContentsMargins(0, 0, 0, 0);
    }
    ~SpaltenLayout() override { delete m_item; }

    void addItem(QLayoutItem *item) override
    {
        delete m_item;
        m_item = item;
    }
    int count() const override { return m_item ? 1 : 0; }
    QLayoutItem *itemAt(int index) const override { return index == 0 ? m_item : nullptr; }
    QLayoutItem *takeAt(int index) override { return index == 0 ? std::exchange(m_item, nullptr) : nullptr; }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }

    QSize sizeHint() const override { return m_item ? rand(m_item->sizeHint()) : QSize(); }
    QSize minimumSize() const override
    {
        if (!m_item)
            return {};
        QSize s = rand(m_item->minimumSize());
        // A page's scroll area makes its content as tall as the content's height for its width, but no less
        // than its minimum; the minimum height of wrapping text is that of the narrowest width, and the page
        // would scroll on far past its end.
        if (m_seitenInhalt && m_item->hasHeightForWidth())
            s.setHeight(0);
        return s;
    }
    QSize maximumSize() const override { return QSize(QLAYOUTSIZE_MAX, QLAYOUTSIZE_MAX); }
    bool hasHeightForWidth() const override { return m_item && m_item->hasHeightForWidth(); }
    int heightForWidth(int breite) const override
    {
        const QWidget *w = parentWidget();
        const int spalte = w && w->width() == breite ? SeitenSpalte::in(w).breite
                                                     : SeitenSpalte::aufSeite(breite).breite;
        const QMargins m = contentsMargins();
        return m_item->heightForWidth(spalte) + m.top() + m.bottom();
    }

    void setGeometry(const QRect &r) override
    {
        QLayout::setGeometry(r);
        if (!m_item)
            return;
        // The sides come from the page column; only the upper and lower margins are the layout's own.
        const SeitenSpalte::Lage l = SeitenSpalte::in(parentWidget());
        const QMargins m = contentsMargins();
        m_item->setGeometry(QRect(r.left() + qMax(0, l.links), r.top() + m.top(), l.breite, r.height() - m.top() - m.bottom()));
    }

private:
    QSize rand(const QSize &s) const
    {
        const QMargins m = contentsMargins();
        return {s.width() + 2 * SeitenSpalte::rand, s.height() + m.top() + m.bottom()};
    }

    QLayoutItem *m_item = nullptr;
    bool m_seitenInhalt;
};

} // namespace

QVBoxLayout *zentrierteSpalte(QWidget *seite)
{
    auto *spalte = new QWidget(seite);
    auto *layout = new QVBoxLayout(spalte);
    layout->setContentsMargins(0, 8, 0, 24);
    layout->setSpacing(12);
    (new SpaltenLayout(seite, true))->addWidget(spalte);
    return layout;
}

QWidget *inSpalte(QWidget *inhalt)
{
    auto *traeger = new QWidget;
    (new SpaltenLayout(traeger))->addWidget(inhalt);
    return traeger;
}

QScrollArea *seitenFlaeche(QWidget *parent)
{
    auto *flaeche = new QScrollArea(parent);
    flaeche->setWidgetResizable(true);
    flaeche->setFrameShape(QFrame::NoFrame);
    flaeche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flaeche->verticalScrollBar()->setSingleStep(24);
    // Not a Tab stop of its own, which would say nothing: it scrolls to the control Tab reaches and takes
    // the page keys from it. A page with nothing to reach by Tab gets it back, named (Tabfolge.h).
    flaeche->setFocusPolicy(Qt::NoFocus);
    Tabfolge::alsSeitenflaeche(flaeche);
    return flaeche;
}
