#pragma once

#include "Baustelle.h"
#include "Doku.h"

#include <QList>
#include <QWidget>

template <typename T> class RepoBuilder;

// The block "Abnahme" of the site page: the site's acceptances, each of which makes its protocol
// again or is deleted, and "Neu" for the form. It loads by itself and follows every change.
class AbnahmeSektion : public QWidget
{
    Q_OBJECT

public:
    explicit AbnahmeSektion(const Baustelle &baustelle, QWidget *parent = nullptr);

    // The site as the page shows it now; the form opened by "Neu" starts from it.
    void setzeBaustelle(const Baustelle &baustelle);
    RepoBuilder<QList<Abnahme>> *builder() const { return m_builder; }

    void _pdf(const Abnahme &abnahme);
    void _loeschen(const Abnahme &abnahme);

private:
    QWidget *_liste(const QList<Abnahme> &abnahmen);

    Baustelle m_baustelle;
    RepoBuilder<QList<Abnahme>> *m_builder;
    // A protocol is being made.
    bool m_erstellt = false;
};
