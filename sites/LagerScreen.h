#pragma once

#include "Seite.h"

#include <optional>

class LagerDelegate;
class LagerFilterLeiste;
class LagerModell;
class LeerHinweis;
class QListView;
class QStackedWidget;
template <typename T>
class RepoBuilder;
class SuchFeld;
struct LagerDaten;

// The tab "Lager": every part of the warehouse with its stock under category headers, searched by code
// or name and narrowed to one category or to the parts below their minimum; the firm's stock figures on
// top. Search and filters live as long as the tab.
class LagerScreen : public Seite
{
    Q_OBJECT

public:
    explicit LagerScreen(QWidget *parent = nullptr);

    SuchFeld *suchFeld() const { return m_suche; }
    LagerFilterLeiste *filterLeiste() const { return m_filter; }
    QListView *liste() const { return m_liste; }
    LagerModell *modell() const { return m_modell; }
    LagerDelegate *delegate() const { return m_delegate; }
    RepoBuilder<LagerDaten> *daten() const { return m_builder; }
    // The notice shown instead of the list, or nullptr while the list shows.
    LeerHinweis *leerHinweis() const;

private:
    void _neueAbfrage();
    void _zeige(const LagerDaten &daten);
    void _oeffne(const QModelIndex &index);
    void _setzeFilter(const std::optional<QString> &kategorie, bool nurNachbestellen);

    SuchFeld *m_suche;
    LagerFilterLeiste *m_filter;
    QStackedWidget *m_bereich;
    QListView *m_liste;
    LagerModell *m_modell;
    LagerDelegate *m_delegate;
    LeerHinweis *m_keineTeile;
    LeerHinweis *m_allesDa;
    RepoBuilder<LagerDaten> *m_builder = nullptr;

    std::optional<QString> m_kategorie;
    bool m_nurNachbestellen = false;
    int m_abfrage = 0;
};
