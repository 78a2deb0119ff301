#pragma once

#include "Baustelle.h"
#include "Buchung.h"

#include <QWidget>

class BaustellenTeileListe;
class QLabel;
class QPushButton;
class SektionsKopf;

// "Teile auf der Baustelle": one card per part on the site, "Alles zurück" on an active site with parts,
// or the line that says there are none.
class BaustellenTeileSektion : public QWidget
{
    Q_OBJECT

public:
    explicit BaustellenTeileSektion(QWidget *parent = nullptr);

    void zeige(const Baustelle &baustelle, const QList<BaustellenTeil> &teile);
    QPushButton *allesZurueckKnopf() const { return m_allesZurueck; }
    BaustellenTeileListe *liste() const { return m_liste; }

private:
    void _allesZurueck();

    SektionsKopf *m_kopf;
    QPushButton *m_allesZurueck;
    BaustellenTeileListe *m_liste;
    QLabel *m_hinweis;
    qint64 m_baustelleId = 0;
};
