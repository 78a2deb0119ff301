#pragma once

#include "BaustellenModell.h"
#include "RepoBuilder.h"
#include "Seite.h"

class KartenListe;
class SuchFeld;
class QStackedWidget;
class SegmentKnoepfe;

// The tab "Baustellen": the active or the closed sites, newest first, searched by name, address and
// customer; a card opens the site, the floating button a new one. Search text and segment live as
// long as the tab.
class BaustellenScreen : public Seite
{
    Q_OBJECT

public:
    explicit BaustellenScreen(QWidget *parent = nullptr);

    SuchFeld *suche() const { return m_suche; }
    SegmentKnoepfe *segmente() const { return m_segmente; }
    KartenListe *liste() const { return m_liste; }
    BaustellenModell *modell() const { return m_modell; }
    RepoBuilder<BaustellenStand> *builder() const { return m_builder; }

private:
    QFuture<BaustellenStand> _lies();
    void _frischeGegebene(const QList<qint64> &ids);
    void _zeigeAuswahl();
    void _oeffne(const QModelIndex &index);

    bool m_aktiv = true;
    // The other segment's list starts at its top.
    bool m_nachOben = false;
    SuchFeld *m_suche;
    SegmentKnoepfe *m_segmente;
    BaustellenModell *m_modell;
    KartenListe *m_liste;
    QStackedWidget *m_stapel;
    QWidget *m_leer = nullptr;
    RepoBuilder<BaustellenStand> *m_builder;
};
