#pragma once

#include "Bericht.h"
#include "GfStatistik.h"
#include "Seite.h"
#include "Teil.h"

#include <QFuture>

template <typename T>
class RepoBuilder;
class RollenLabel;
class QToolButton;
class QVBoxLayout;
class StatistikKachel;

// What the statistics screen shows, loaded after every change of the store.
using StatistikDaten = GfUebersicht;

// "Geschäftsführer-Übersicht": paid turnover, receivables, stock, hours and expenses as tiles, the parts to
// re-order and who still owes money; the app bar icon makes the business-overview PDF. It only reads.
class StatistikScreen : public Seite
{
    Q_OBJECT

public:
    // How many parts and receivables the two lists show at most.
    static constexpr int listenLaenge = 8;

    explicit StatistikScreen(QWidget *parent = nullptr);

    // The figures sum the whole store: read in the store's workers while the window answers.
    static QFuture<StatistikDaten> laden();
    StatistikKachel *kachel(const QString &label) const;

private:
    StatistikKachel *_kachel(const QString &label, char32_t symbol);
    void _zeige(const StatistikDaten &d);
    void _pdfExport();

    int m_jahr;
    QToolButton *m_pdf;
    RepoBuilder<StatistikDaten> *m_daten;
    // Whether the figures shown are those of the store's last change.
    bool m_frisch = false;
    QList<StatistikKachel *> m_kacheln;
    RollenLabel *m_umsatzJahr;
    RollenLabel *m_umsatzGesamt;
    QWidget *m_nachbestellen;
    QVBoxLayout *m_nachbestellenZeilen;
    QWidget *m_forderungen;
    QVBoxLayout *m_forderungenZeilen;
};
