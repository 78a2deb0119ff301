#pragma once

#include "Doku.h"
#include "RepoBuilder.h"

#include <QWidget>

class QLabel;
class QPushButton;
class SkizzenKachel;
class SkizzenRaster;

// The block "Skizzen & Aufmaß" of a site page: the site's sketches as thumbnails in two columns,
// most recently changed first, and "Neu" for a new one. It loads by itself and follows every change
// of the store.
class SkizzenSektion : public QWidget
{
    Q_OBJECT

public:
    explicit SkizzenSektion(qint64 baustelleId, QWidget *parent = nullptr);

    qint64 baustelleId() const { return m_baustelleId; }
    QPushButton *neuKnopf() const { return m_neu; }
    QLabel *leerHinweis() const { return m_leer; }
    QList<SkizzenKachel *> kacheln() const;
    RepoBuilder<QList<Skizze>> *builder() const { return m_builder; }

private:
    void _zeige(const QList<Skizze> &skizzen);

    qint64 m_baustelleId;
    QPushButton *m_neu;
    QLabel *m_leer;
    SkizzenRaster *m_raster;
    RepoBuilder<QList<Skizze>> *m_builder;
};
