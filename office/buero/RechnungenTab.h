#pragma once

#include "Bericht.h"
#include "RepoBuilder.h"

#include <QWidget>
#include <atomic>
#include <memory>

class Chip;
class LeerHinweis;
class QLabel;
class QStackedWidget;
class Farbkarte;
class ZeilenListe;
struct Kartenzeile;

struct RechnungenDaten
{
    double offen = 0;
    QList<BerichtInfo> forderungen;
};

// The receivables: every final and progress invoice with its payment state, the total still open, the
// filter "Nur offene", marking paid or open again, and a payment reminder for an unpaid one.
class RechnungenTab : public QWidget
{
    Q_OBJECT

public:
    explicit RechnungenTab(QWidget *parent = nullptr);

    static Kartenzeile forderungKarte(const BerichtInfo &info, const QDateTime &jetzt);

    Chip *nurOffen() const { return m_chip; }
    ZeilenListe *liste() const { return m_liste; }
    Farbkarte *summe() const { return m_summe; }
    QLabel *summenText() const { return m_betrag; }
    QLabel *summenLabel() const { return m_label; }
    RepoBuilder<RechnungenDaten> *builder() const { return m_builder; }

private:
    void _zeige(const RechnungenDaten &daten);
    void _aktion(const Kartenzeile &zeile, const QString &aktion);
    std::function<RechnungenDaten()> _loader();
    // The next page of receivables after those read, as rows.
    QList<Kartenzeile> _mehr(int anzahl);

    // How many receivables a load reads: the first page and every page read since, so that a load after a
    // change brings back the rows the list has.
    std::shared_ptr<std::atomic<int>> m_anzahl = std::make_shared<std::atomic<int>>(0);

    bool m_nurOffen = false;
    QList<BerichtInfo> m_forderungen;
    Farbkarte *m_summe;
    QLabel *m_label;
    QLabel *m_betrag;
    Chip *m_chip;
    ZeilenListe *m_liste;
    // A reminder is being made.
    bool m_mahnt = false;
    LeerHinweis *m_leer;
    QStackedWidget *m_stapel;
    RepoBuilder<RechnungenDaten> *m_builder;
};
