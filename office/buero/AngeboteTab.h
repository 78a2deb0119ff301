#pragma once

#include "Angebot.h"
#include "RepoBuilder.h"

#include <QWidget>

class LeerHinweis;
class QStackedWidget;
class ZeilenListe;
struct Kartenzeile;

// The offers, newest first, each with its customer, status and net sum; a card opens the offer, the
// floating button writes a new one.
class AngeboteTab : public QWidget
{
    Q_OBJECT

public:
    explicit AngeboteTab(QWidget *parent = nullptr);

    // The offers, each with its net sum summed from its rounded lines.
    static QList<AngebotInfo> laden();
    static Kartenzeile angebotKarte(const AngebotInfo &info);
    // "angenommen", "abgelehnt", or "offen" for anything else.
    static QString statusWort(const QString &status);

    ZeilenListe *liste() const { return m_liste; }
    RepoBuilder<QList<AngebotInfo>> *builder() const { return m_builder; }
    QWidget *neuerFab();

private:
    void _zeige(const QList<AngebotInfo> &angebote);

    ZeilenListe *m_liste;
    LeerHinweis *m_leer;
    QStackedWidget *m_stapel;
    RepoBuilder<QList<AngebotInfo>> *m_builder;
};
