#pragma once

#include "HauptTabs.h"

#include <QButtonGroup>
#include <QWidget>

class NavEintrag;
class ElidierterText;

// The side navigation of wide windows: a heading with the firm logo (and, extended, the firm name),
// then the five destinations, icons only when collapsed, icon and label side by side when extended.
class NavigationsRail : public QWidget
{
    Q_OBJECT

public:
    explicit NavigationsRail(const QList<HauptTab> &tabs, QWidget *parent = nullptr);

    void setzeErweitert(bool erweitert);
    bool erweitert() const { return m_erweitert; }
    void setzeAuswahl(int index);
    int auswahl() const { return m_gruppe.checkedId(); }
    // The name the extended heading shows ("Meine Firma" while none is stored).
    QString firmenName() const;

signals:
    void gewaehlt(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QButtonGroup m_gruppe;
    QList<NavEintrag *> m_eintraege;
    QWidget *m_logo;
    ElidierterText *m_name;
    QWidget *m_nameLader;
    bool m_erweitert = false;
};
