#pragma once

#include "Angebot.h"
#include "Kunde.h"
#include "RepoBuilder.h"
#include "Seite.h"

#include <optional>

class QScrollArea;
class QToolButton;

struct AngebotDetailDaten
{
    std::optional<Angebot> angebot;
    QList<AngebotPosten> posten;
    std::optional<Kunde> kunde;
};

// One offer: its items and net sum, the PDF, and its answer: accepted into a site, rejected, opened
// again. It can be copied as the template of a new one, edited and deleted. It keeps no state.
class AngebotDetailScreen : public Seite
{
    Q_OBJECT

public:
    explicit AngebotDetailScreen(qint64 angebotId, QWidget *parent = nullptr);

    qint64 angebotId() const { return m_id; }
    RepoBuilder<AngebotDetailDaten> *builder() const { return m_builder; }

    void annehmen();
    void kopieren();

private:
    void _zeige(const AngebotDetailDaten &d);
    QWidget *_antwort(const Angebot &a);
    // Puts `neu` in this screen's place on the stack.
    void _ersetzeDurch(QWidget *neu);
    void _loeschen();
    void _setzeStatus(const QString &status);

    qint64 m_id;
    std::optional<Angebot> m_angebot;
    QToolButton *m_kopieren;
    QToolButton *m_bearbeiten;
    QToolButton *m_loeschen;
    QScrollArea *m_flaeche;
    RepoBuilder<AngebotDetailDaten> *m_builder;
};
