#pragma once

#include "Kunde.h"
#include "Seite.h"

class KundenModell;
class LeerHinweis;
class QListView;
class QStackedWidget;
class SuchFeld;
template <typename T>
class RepoBuilder;

// The tab "Kunden": the customers with a search, a call button each and a floating button for a new one.
// The search text lives as long as the tab.
class KundenScreen : public Seite
{
    Q_OBJECT

public:
    explicit KundenScreen(QWidget *parent = nullptr);

private:
    void _suchen();
    void _zeige(const QList<Kunde> &kunden);
    void _oeffne(qint64 kundeId);

    SuchFeld *m_suche;
    KundenModell *m_modell;
    QListView *m_liste;
    LeerHinweis *m_leer;
    QStackedWidget *m_stapel;
    RepoBuilder<QList<Kunde>> *m_daten;
};
