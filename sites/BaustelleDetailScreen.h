#pragma once

#include "BaustelleDetailDaten.h"
#include "RepoBuilder.h"
#include "Seite.h"

class AbnahmeSektion;
class BaustelleInfoSektion;
class BaustellenStundenSektion;
class BaustellenTeileSektion;
class FotoSektion;
class KostenSektion;
class QPushButton;
class QStackedWidget;
class QToolButton;
class VerlaufSektion;

// The page of one site: its data with the map and customer links, the parts on it and their return,
// the hours, costs and documents, closing or reopening, and the latest bookings. It keeps no state: everything comes from
// the store and follows each of its changes.
class BaustelleDetailScreen : public Seite
{
    Q_OBJECT

public:
    explicit BaustelleDetailScreen(qint64 baustelleId, QWidget *parent = nullptr);

    qint64 baustelleId() const { return m_id; }
    RepoBuilder<BaustelleDetailDaten> *builder() const { return m_builder; }
    QPushButton *statusKnopf() const { return m_status; }

private:
    void _baueSeite();
    void _zeige(const BaustelleDetailDaten &d);
    void _zeigeGeloescht();
    void _loeschen();
    void _statusWechseln();

    qint64 m_id;
    QToolButton *m_bearbeiten;
    QToolButton *m_loeschen;
    QStackedWidget *m_stapel;
    QWidget *m_seite = nullptr;
    QWidget *m_geloescht = nullptr;
    BaustelleInfoSektion *m_info = nullptr;
    BaustellenTeileSektion *m_teile = nullptr;
    BaustellenStundenSektion *m_stunden = nullptr;
    KostenSektion *m_kosten = nullptr;
    FotoSektion *m_fotos = nullptr;
    AbnahmeSektion *m_abnahme = nullptr;
    QPushButton *m_status = nullptr;
    VerlaufSektion *m_verlauf = nullptr;
    RepoBuilder<BaustelleDetailDaten> *m_builder;
};
