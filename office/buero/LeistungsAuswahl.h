#pragma once

#include "BottomSheet.h"
#include "Leistungskatalog.h"

#include <optional>

class QListView;
class TextFeld;

// The services catalogue in a sheet that opens at 70 % of the window's height and can be pulled up to
// 95 %: a search field over the services, grouped under their trades. A tap on a service accepts
// the sheet with it.
class LeistungsAuswahl : public BottomSheet
{
    Q_OBJECT

public:
    explicit LeistungsAuswahl(QWidget *kontext);

    // The catalogue's indexes that match a search: its name or trade contains the trimmed text,
    // regardless of case; all for an empty text.
    static QList<int> treffer(const QString &suche);

    std::optional<Leistung> gewaehlteLeistung() const { return m_gewaehlt; }
    TextFeld *suche() const { return m_suche; }
    QListView *liste() const { return m_liste; }
    // Chooses the row of the list as a tap does.
    void waehleZeile(int zeile);

protected:
    QRect _flaecheIn(const QRect &bereich) const override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void _filtern();

    TextFeld *m_suche;
    QListView *m_liste;
    class LeistungenModell *m_modell;
    std::optional<Leistung> m_gewaehlt;
    double m_anteil = 0.7;
    std::optional<int> m_ziehStart;
    double m_ziehAnteil = 0.7;
};
