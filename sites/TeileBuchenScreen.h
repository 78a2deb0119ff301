#pragma once

#include "Seite.h"
#include "Teil.h"

class BuchenDelegate;
class BuchenModell;
class LeerHinweis;
class QListView;
class QPushButton;
class QStackedWidget;
class SuchFeld;
template <typename T>
class RepoBuilder;

// Books several parts from the warehouse onto one site in one step: a quantity per part with the
// stepper, then one button for all; reports the total and closes.
class TeileBuchenScreen : public Seite
{
    Q_OBJECT

public:
    explicit TeileBuchenScreen(qint64 baustelleId, const QString &name, QWidget *parent = nullptr);

    SuchFeld *suchFeld() const { return m_suche; }
    QListView *liste() const { return m_liste; }
    BuchenModell *modell() const { return m_modell; }
    BuchenDelegate *delegate() const { return m_delegate; }
    QPushButton *buchenKnopf() const { return m_buchen; }
    RepoBuilder<Bestandsauswahl> *daten() const { return m_builder; }
    LeerHinweis *leerHinweis() const { return m_leer; }
    bool zeigtLeer() const;

private:
    void _neueSuche();
    void _zeige(const Bestandsauswahl &teile);
    // The row of a part kept in view across a reload, given to the view if it had not been yet.
    int _zeileFuer(const QVariant &schluessel);
    void _setzeMenge(qint64 teilId, int menge);
    void _aktualisiereKnopf();
    void _buchen();

    qint64 m_baustelleId;
    QString m_name;
    SuchFeld *m_suche;
    QStackedWidget *m_bereich;
    QListView *m_liste;
    BuchenModell *m_modell;
    BuchenDelegate *m_delegate;
    LeerHinweis *m_leer;
    QPushButton *m_buchen;
    RepoBuilder<Bestandsauswahl> *m_builder;
    bool m_neueSuche = true;
};
