#pragma once

#include "Doku.h"

#include <QList>
#include <QWidget>

class FotoRaster;
class QLabel;
template <typename T> class RepoBuilder;

// The block "Fotodokumentation" of the site page: the site's photos as a grid of thumbnails, newest
// first, "Foto" to add one with a note, and a tap on a tile for the full-screen viewer. It loads by
// itself and follows every change.
class FotoSektion : public QWidget
{
    Q_OBJECT

public:
    explicit FotoSektion(qint64 baustelleId, QWidget *parent = nullptr);

    RepoBuilder<QList<BaustellenFoto>> *builder() const { return m_builder; }
    FotoRaster *raster() const { return m_raster; }

    void _fotoHinzufuegen();

private:
    void _zeige(const QList<BaustellenFoto> &fotos);

    qint64 m_baustelleId;
    QLabel *m_hinweis;
    FotoRaster *m_raster;
    QList<BaustellenFoto> m_gezeigt;
    bool m_erstes = true;
    RepoBuilder<QList<BaustellenFoto>> *m_builder;
};
