#pragma once

#include "Seite.h"

#include <QPoint>
#include <QPointer>

class AngeboteTab;
class AusgabenTab;
class BueroTabLeiste;
class QStackedWidget;
class RechnungenTab;
class TermineTab;

// The tab "Büro": appointments and follow-ups, offers, receivables and expenses under one tab bar that
// starts on "Termine". Tapping a tab or swiping the content sideways switches; nothing is stored.
class BueroScreen : public Seite
{
    Q_OBJECT

public:
    explicit BueroScreen(QWidget *parent = nullptr);
    ~BueroScreen() override;

    BueroTabLeiste *tabLeiste() const { return m_leiste; }
    QStackedWidget *stapel() const { return m_stapel; }
    TermineTab *termine() const { return m_termine; }
    AngeboteTab *angebote() const { return m_angebote; }
    RechnungenTab *rechnungen() const { return m_rechnungen; }
    AusgabenTab *ausgaben() const { return m_ausgaben; }

    void zeigeTab(int index);

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    BueroTabLeiste *m_leiste;
    QStackedWidget *m_stapel;
    TermineTab *m_termine;
    AngeboteTab *m_angebote;
    RechnungenTab *m_rechnungen;
    AusgabenTab *m_ausgaben;
    std::optional<QPoint> m_wischStart;
};
