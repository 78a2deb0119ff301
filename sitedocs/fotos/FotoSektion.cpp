/*
 * Builds the photo block of a site: a header with an add button, a hint for an empty list, and the
 * tile grid. A RepoBuilder runs the site's photo query and passes each result to _zeige, which
 * rebuilds the tiles only when the list differs from what is shown. Adding runs from the file
 * picker through the note dialog to the store; a picked file that ends up with no stored record is
 * removed again. The grid itself is never changed here after a save; a new photo appears only
 * through a later result of the builder.
 */
#include "FotoSektion.h"

#include "Bildwahl.h"
#include "DokuSymbole.h"
#include "FotoAnsichtScreen.h"
#include "FotoKachel.h"
#include "Navigation.h"
#include "NotizDialog.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "SektionsKopf.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// A picture whose record is not stored leaves no file behind.
void verwirf(const QString &datei)
{
    // When the repository gives no full path, nothing is removed.
    if (const auto pfad = Repo::i().bildVollpfad(datei))
        QFile::remove(*pfad);
}

void speichereFoto(qint64 baustelleId, const QString &datei, const QString &notiz)
{
    try {
        // Any std::exception from storing would leave the copied picture orphaned, so it is
        // deleted.
        Repo::i().speichereBaustellenFoto(BaustellenFoto{.baustelle_id = baustelleId, .datei = datei, .notiz = notiz});
    } catch (const std::exception &) {
        // The block shows no message; it just shows no new photo.
        verwirf(datei);
    }
}

} // namespace

FotoSektion::FotoSektion(qint64 baustelleId, QWidget *parent) : QWidget(parent), m_baustelleId(baustelleId)
{
    setObjectName(u"FotoSektion"_s);
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(8);
    auto *kopf = new SektionsKopf(u"Fotodokumentation"_s);
    QPushButton *foto = kopf->knopf(DokuSymbole::fotoHinzu, u"Foto"_s);
    foto->setObjectName(u"FotoHinzu"_s);
    connect(foto, &QPushButton::clicked, this, &FotoSektion::_fotoHinzufuegen);
    spalte->addWidget(kopf);

    auto *inhalt = new QWidget;
    auto *innen = new QVBoxLayout(inhalt);
    innen->setContentsMargins(0, 0, 0, 0);
    innen->setSpacing(0);
    m_hinweis = hinweisZeile(u"Noch keine Fotos. Halte Zustand vor Beginn, verdeckte Leistungen und das fertige "
                             u"Ergebnis fest — das ist im Streitfall dein Nachweis."_s);
    m_hinweis->setObjectName(u"KeineFotos"_s);
    innen->addWidget(m_hinweis);
    m_raster = new FotoRaster;
    m_raster->setObjectName(u"FotoRaster"_s);
    innen->addWidget(m_raster);
    // The query captures only the id, not the block.
    m_builder = new RepoBuilder<QList<BaustellenFoto>>([baustelleId] { return Repo::i().baustellenFotos(baustelleId); },
                                                        inhalt, [this](const QList<BaustellenFoto> &f) { _zeige(f); });
    spalte->addWidget(m_builder);
}

void FotoSektion::_zeige(const QList<BaustellenFoto> &fotos)
{
    // Every change of the store reloads; the tiles are made again only when the photos changed.
    if (!m_erstes && fotos == m_gezeigt)
        return;
    // Needed for the first result: an empty list would equal the empty m_gezeigt and return early,
    // leaving hint and grid both in their default visibility.
    m_erstes = false;
    m_gezeigt = fotos;
    m_hinweis->setVisible(fotos.isEmpty());
    m_raster->setVisible(!fotos.isEmpty());
    QList<FotoKachel *> kacheln;
    kacheln.reserve(fotos.size());
    for (int i = 0; i < fotos.size(); ++i) {
        auto *k = new FotoKachel(fotos[i]);
        k->setObjectName(u"FotoKachel"_s);
        if (k->vorhanden())
            connect(k, &QAbstractButton::clicked, this, [this, i] {
                // The viewer gets the list as shown at click time together with the tile's index;
                // both match because tiles are rebuilt whenever m_gezeigt changes.
                oeffneSeite(this, new FotoAnsichtScreen(m_gezeigt, i));
            });
        kacheln << k;
    }
    m_raster->setzeKacheln(kacheln);
}

void FotoSektion::_fotoHinzufuegen()
{
    // The guarded pointer turns null if the block is destroyed while the file picker is open.
    QPointer<FotoSektion> block(this);
    const qint64 id = m_baustelleId;
    waehleBild(this, u"baustelle"_s, false, [block, id](const BildWahl &wahl) {
        if (!wahl.datei)
            return;
        const QString datei = *wahl.datei;
        // A block that is gone or hidden is not asked for a note; the picked file is dropped.
        if (!block || !block->isVisible()) {
            verwirf(datei);
            return;
        }
        // Stored once the dialog has closed, whether or not the block is still shown.
        _notizDialog(block, QString(), [id, datei](const std::optional<QString> &notiz) {
            // A dismissed dialog answers none, which value_or turns into an empty note, so the
            // photo is still stored.
            speichereFoto(id, datei, notiz.value_or(QString()));
        });
    });
}
