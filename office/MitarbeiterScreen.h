#pragma once

#include "Mitarbeiter.h"
#include "Seite.h"

class LeerHinweis;
class MitarbeiterModell;
class QListView;
class QStackedWidget;

// "Mitarbeiter & Löhne": every employee, active or not, by name, and a floating button for a new one.
class MitarbeiterScreen : public Seite
{
    Q_OBJECT

public:
    explicit MitarbeiterScreen(QWidget *parent = nullptr);

private:
    void _zeige(const QList<Mitarbeiter> &liste);
    void _oeffne(qint64 id);

    MitarbeiterModell *m_modell;
    QListView *m_liste;
    LeerHinweis *m_leer;
    QStackedWidget *m_stapel;
};
