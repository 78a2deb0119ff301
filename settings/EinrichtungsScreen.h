#pragma once

#include "Seite.h"

#include <QList>
#include <functional>

class Eingabewache;
class FarbKreisAuswahl;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
class SchalterZeile;

// The first-start setup in five pages that only go forward: welcome (set up, or look at sample data first),
// the business, the colour, the standard catalogue, done. It runs onFertig once when it ends, after writing
// the setup marker, or without it after switching to demo mode. It never closes itself.
class EinrichtungsScreen : public Seite
{
    Q_OBJECT

public:
    explicit EinrichtungsScreen(std::function<void()> onFertig, QWidget *parent = nullptr);

    int seite() const;
    bool beschaeftigt() const { return m_beschaeftigt; }

protected:
    void showEvent(QShowEvent *ereignis) override;

private:
    void _fokusAufSeite();
    // Page layout shared by all five: logo, title, text, then the page's controls.
    QWidget *_seite(const QString &titel, const QString &text, const QList<QWidget *> &inhalt);
    QWidget *_willkommen();
    QWidget *_betrieb();
    QWidget *_look();
    QWidget *_katalog();
    QWidget *_fertig();
    QPushButton *_weiterKnopf();

    void _weiter();
    void _ueberspringen();
    void _ueberspringenOhneFrage();
    void _demoStarten();
    void _abschliessen(bool mitSync);
    void _fuelleAusFirma();
    void _setzeBeschaeftigt(bool an);
    void _beende();

    std::function<void()> m_onFertig;
    QStackedWidget *m_seiten;
    QLineEdit *m_name;
    QLineEdit *m_inhaber;
    QLineEdit *m_strasse;
    QLineEdit *m_plz;
    QLineEdit *m_ort;
    SchalterZeile *m_katalog;
    QPushButton *m_ueberspringen;
    QPushButton *m_losGehts;
    QList<QPushButton *> m_sperrbar;
    QTimer *m_spinner;
    int m_spinnerWinkel = 0;
    bool m_beschaeftigt = false;
    bool m_beendet = false;
    bool m_erstGezeigt = false;
    // What the user typed or chose on the pages, which skipping would drop.
    Eingabewache *m_wache = nullptr;
    bool m_fragt = false;
};
