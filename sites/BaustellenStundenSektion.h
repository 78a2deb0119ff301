#pragma once

#include "Baustelle.h"
#include "Kosten.h"
#include "Mitarbeiter.h"

#include <QWidget>
#include <optional>
#include <utility>

class QPushButton;
class QVBoxLayout;

// "Arbeitsstunden": the hours of each employee on the site with their value, then the newest entries;
// "Erfassen" records more on an active site.
class BaustellenStundenSektion : public QWidget
{
    Q_OBJECT

public:
    explicit BaustellenStundenSektion(QWidget *parent = nullptr);

    void zeige(const Baustelle &baustelle, const QList<StundenSumme> &jeMitarbeiter, const QList<StundenEintrag> &eintraege);
    QPushButton *erfassenKnopf() const { return m_erfassen; }

private:
    struct Gezeigt
    {
        QList<std::pair<Mitarbeiter, double>> summen;
        QList<StundenEintrag> eintraege;
        bool operator==(const Gezeigt &) const = default;
    };

    QPushButton *m_erfassen;
    std::optional<Gezeigt> m_gezeigt;
    QVBoxLayout *m_inhalt;
    qint64 m_baustelleId = 0;
};
