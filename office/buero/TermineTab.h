#pragma once

#include "RepoBuilder.h"
#include "Termin.h"
#include "Wiedervorlage.h"

#include <QDate>
#include <QWidget>

class LeerHinweis;
class QStackedWidget;
class ZeilenListe;
struct Kartenzeile;

struct TermineDaten
{
    QList<Wiedervorlage> wiedervorlagen;
    QList<TerminInfo> termine;
};

// The first office tab: the follow-ups the store computes, then the firm's own appointments, open ones
// first and the ten earliest done ones below. Nothing is kept here; every change goes through the store.
class TermineTab : public QWidget
{
    Q_OBJECT

public:
    static constexpr int erledigtGezeigt = 10;

    explicit TermineTab(QWidget *parent = nullptr);

    // The rows for what was loaded, on the calendar day `heute`. Follow-ups carry the negative of their
    // place in the list plus one as id, appointments their own id.
    static QList<Kartenzeile> zeilen(const TermineDaten &daten, const QDate &heute);
    static Kartenzeile terminKarte(const TerminInfo &info, bool ueberfaellig);
    static Kartenzeile wiedervorlageKarte(const Wiedervorlage &w, int nummer);

    ZeilenListe *liste() const { return m_liste; }
    RepoBuilder<TermineDaten> *builder() const { return m_builder; }
    QWidget *neuerFab();

private:
    void _zeige(const TermineDaten &daten);
    void _aktion(const Kartenzeile &zeile, const QString &aktion);

    TermineDaten m_daten;
    ZeilenListe *m_liste;
    LeerHinweis *m_leer;
    QStackedWidget *m_stapel;
    RepoBuilder<TermineDaten> *m_builder;
};

// Runs what a follow-up leads to: the payment actions sheet, the offer or the site.
void wiedervorlageAktion(QWidget *kontext, const Wiedervorlage &w);
