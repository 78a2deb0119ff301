#pragma once

#include "RepoBuilder.h"
#include "Termin.h"
#include "Wiedervorlage.h"

#include <QDate>
#include <QWidget>
#include <atomic>
#include <memory>

class LeerHinweis;
class QStackedWidget;
class ZeilenListe;
struct Kartenzeile;

struct TermineDaten
{
    QList<Wiedervorlage> wiedervorlagen;
    QList<TerminInfo> termine;
    // More follow-ups come after these, from `weiter` on; the appointments are read after the last of them.
    bool mehrVorlagen = false;
    WiedervorlagenStelle weiter;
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
    // place in the list plus one as id, appointments their own id. With more follow-ups to come, the rows
    // end after the last one loaded.
    static QList<Kartenzeile> zeilen(const TermineDaten &daten, const QDate &heute);
    static Kartenzeile terminKarte(const TerminInfo &info, bool ueberfaellig);
    static Kartenzeile wiedervorlageKarte(const Wiedervorlage &w, int nummer);

    ZeilenListe *liste() const { return m_liste; }
    RepoBuilder<TermineDaten> *builder() const { return m_builder; }
    QWidget *neuerFab();

private:
    void _zeige(const TermineDaten &daten);
    void _aktion(const Kartenzeile &zeile, const QString &aktion);
    // The next page of follow-ups, and the appointments after the last of them, as rows.
    QList<Kartenzeile> _mehr(int anzahl);

    TermineDaten m_daten;
    // How many follow-ups a load reads: the first page and every page read since (all of them once the
    // last was read), so that a load after a change brings back the rows the list has.
    std::shared_ptr<std::atomic<int>> m_anzahl;
    ZeilenListe *m_liste;
    LeerHinweis *m_leer;
    QStackedWidget *m_stapel;
    RepoBuilder<TermineDaten> *m_builder;
};

// Runs what a follow-up leads to: the payment actions sheet, the offer or the site.
void wiedervorlageAktion(QWidget *kontext, const Wiedervorlage &w);
