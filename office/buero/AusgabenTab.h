#pragma once

#include "Ausgabe.h"
#include "RepoBuilder.h"

#include <QWidget>

class LeerHinweis;
class QLabel;
class QStackedWidget;
class QPushButton;
class ZeilenListe;
struct Kartenzeile;

struct AusgabenDaten
{
    double monat = 0;
    double jahr = 0;
    QList<AusgabeInfo> liste;
};

// Expenses and trips: the sums of this month and year (those of the moment the tab was made), the CSV
// for the tax adviser, and the newest 300 entries; a card opens the entry, the floating button a new one.
class AusgabenTab : public QWidget
{
    Q_OBJECT

public:
    explicit AusgabenTab(QWidget *parent = nullptr);

    static Kartenzeile ausgabeKarte(const AusgabeInfo &info);

    ZeilenListe *liste() const { return m_liste; }
    QLabel *monatsSumme() const { return m_monat; }
    QLabel *jahresSumme() const { return m_jahr; }
    QPushButton *csvKnopf() const { return m_csv; }
    RepoBuilder<AusgabenDaten> *builder() const { return m_builder; }
    QWidget *neuerFab();

private:
    void _zeige(const AusgabenDaten &daten);
    void _csv();

    QString m_jahrText;
    QList<AusgabeInfo> m_ausgaben;
    QLabel *m_monat;
    QLabel *m_jahr;
    QPushButton *m_csv;
    ZeilenListe *m_liste;
    LeerHinweis *m_leer;
    QStackedWidget *m_stapel;
    RepoBuilder<AusgabenDaten> *m_builder;
};
