#pragma once

#include "Angebot.h"
#include "RepoBuilder.h"

#include <QWidget>
#include <atomic>
#include <memory>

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

    // The offers as Repo::angeboteListe reads them, each with its net sum summed from its rounded lines.
    static QList<AngebotInfo> laden(std::optional<int> hoechstens = std::nullopt,
                                    const std::optional<std::pair<QString, qint64>> &nach = std::nullopt);
    static Kartenzeile angebotKarte(const AngebotInfo &info);
    // "angenommen", "abgelehnt", or "offen" for anything else.
    static QString statusWort(const QString &status);

    ZeilenListe *liste() const { return m_liste; }
    RepoBuilder<QList<AngebotInfo>> *builder() const { return m_builder; }
    QWidget *neuerFab();

private:
    void _zeige(const QList<AngebotInfo> &angebote);
    // The next page of offers after those read, as rows.
    QList<Kartenzeile> _mehr(int anzahl);

    // How many offers a load reads: the first page and every page read since, so that a load after a
    // change brings back the rows the list has.
    std::shared_ptr<std::atomic<int>> m_anzahl;
    // Date and id of the last offer read.
    std::optional<std::pair<QString, qint64>> m_letztes;

    ZeilenListe *m_liste;
    LeerHinweis *m_leer;
    QStackedWidget *m_stapel;
    RepoBuilder<QList<AngebotInfo>> *m_builder;
};
