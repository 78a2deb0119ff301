/*
 * Shows a site's sketches as a header with a "Neu" button above a grid of tiles. A RepoBuilder
 * loads the list from the repository and hands it to _zeige, which builds one tile per sketch and
 * swaps them into SkizzenRaster. Clicking a tile or "Neu" opens the editor page. SkizzenRaster
 * places its tiles by hand and reports its height for a given width, so the surrounding layout
 * sizes it to fit all rows.
 */
#include "SkizzenSektion.h"

#include "Icon.h"
#include "Navigation.h"
#include "Repo.h"
#include "SektionsKopf.h"
#include "SkizzeEditorScreen.h"
#include "SkizzenKachel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// Tiles in two columns, each 1.3 times as wide as tall; as tall as its rows, it leaves scrolling to the page.
class SkizzenRaster : public QWidget
{
public:
    static constexpr int abstand = 8;

    using QWidget::QWidget;

    QList<SkizzenKachel *> kacheln;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override
    {
        // Rows round up, so 3 tiles make 2 rows. At width 400 a tile is 196 wide and about 150.8
        // tall, so the height is 2 × 150.8 + 8, which gives 309.
        const qsizetype reihen = (kacheln.size() + 1) / 2;
        return reihen ? int(reihen * _kachelHoehe(breite) + (reihen - 1) * abstand) : 0;
    }
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }

    void setze(QList<SkizzenKachel *> neu)
    {
        // The old tiles are freed through deleteLater, once control returns to the event loop.
        for (SkizzenKachel *k : std::as_const(kacheln))
            k->deleteLater();
        kacheln = std::move(neu);
        for (SkizzenKachel *k : std::as_const(kacheln)) {
            k->setParent(this);
            k->show();
        }
        _ordne();
        // Makes the layout ask heightForWidth again for the new tile count.
        updateGeometry();
    }

protected:
    void resizeEvent(QResizeEvent *) override { _ordne(); }

private:
    static double _kachelBreite(int breite) { return (breite - abstand) / 2.0; }
    static double _kachelHoehe(int breite) { return _kachelBreite(breite) / 1.3; }

    void _ordne()
    {
        const double b = _kachelBreite(width()), h = _kachelHoehe(width());
        for (qsizetype i = 0; i < kacheln.size(); ++i) {
            // Even indices go in the left column and odd ones in the right; i / 2 is the row.
            const double x = (i % 2) * (b + abstand), y = (i / 2) * (h + abstand);
            kacheln[i]->setGeometry(QRectF(x, y, b, h).toRect());
        }
    }
};

SkizzenSektion::SkizzenSektion(qint64 baustelleId, QWidget *parent) : QWidget(parent), m_baustelleId(baustelleId)
{
    setObjectName(u"SkizzenSektion"_s);
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    auto *kopf = new SektionsKopf(u"Skizzen & Aufmaß"_s);
    m_neu = kopf->knopf(Icon::add, u"Neu"_s);
    m_neu->setAccessibleName(u"Neu: Skizze anlegen"_s);
    // A new editor starts without a stored sketch and gets one on its first save.
    connect(m_neu, &QPushButton::clicked, this, [this] { oeffneSeite(this, new SkizzeEditorScreen(m_baustelleId)); });
    spalte->addWidget(kopf);

    auto *inhalt = new QWidget;
    auto *innen = new QVBoxLayout(inhalt);
    innen->setContentsMargins(0, 0, 0, 0);
    innen->setSpacing(0);
    m_leer = hinweisZeile(u"Noch keine Skizze. Zeichne einen Grundriss mit echten Maßen — Flächen werden automatisch in m² "
                          u"berechnet."_s);
    m_leer->setContentsMargins(0, 8, 0, 8);
    m_leer->hide();
    innen->addWidget(m_leer);
    m_raster = new SkizzenRaster;
    innen->addWidget(m_raster);
    m_builder = new RepoBuilder<QList<Skizze>>([id = m_baustelleId] { return Repo::i().skizzen(id); }, inhalt,
                                               [this](const QList<Skizze> &s) { _zeige(s); });
    spalte->addWidget(m_builder);
}

QList<SkizzenKachel *> SkizzenSektion::kacheln() const { return m_raster->kacheln; }

void SkizzenSektion::_zeige(const QList<Skizze> &skizzen)
{
    // The hint shows only for an empty list; the grid is still reset to no tiles.
    m_leer->setVisible(skizzen.isEmpty());
    QList<SkizzenKachel *> kacheln;
    for (const Skizze &s : skizzen) {
        auto *k = new SkizzenKachel(s);
        // Each tile's handler holds a copy of its sketch, so the editor opens on the record as it
        // was loaded.
        connect(k, &SkizzenKachel::geklickt, this,
                [this, s] { oeffneSeite(this, new SkizzeEditorScreen(m_baustelleId, s)); });
        kacheln.append(k);
    }
    m_raster->setze(kacheln);
}
