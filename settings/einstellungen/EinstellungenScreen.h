#pragma once

#include "Firma.h"
#include "Seite.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class EinstellungsZeile;
class QLabel;
class QVBoxLayout;
class RollenLabel;
class SegmentKnoepfe;

// The tab "Mehr": firm data, employees and the business overview, the LAN transfer, backup, restore and
// the exports, the standard catalogue, the colours, the update check, the changelog, feedback, demo mode,
// the legal texts and deleting all data. It stores nothing itself. While one of its maintenance actions
// runs, the actions are disabled and a translucent layer with a spinner covers the list.
class EinstellungenScreen : public Seite
{
    Q_OBJECT

public:
    explicit EinstellungenScreen(QWidget *parent = nullptr);

    bool beschaeftigt() const { return m_beschaeftigt; }
    // The document colour as this tab holds it: 0 when the documents follow the application colour.
    quint32 pdfFarbe() const { return m_pdfFarbe; }
    EinstellungsZeile *eintrag(const QString &titel) const;

    // One running action. It ends once: through ende(), or when a step throws, whose message then shows.
    class Lauf
    {
    public:
        explicit Lauf(EinstellungenScreen *tab);
        // The tab, or nullptr once it is gone.
        EinstellungenScreen *tab() const;
        bool schritt(const std::function<void()> &schritt) const;
        void ende() const;

    private:
        struct Zustand;
        std::shared_ptr<Zustand> m_z;
    };

protected:
    void showEvent(QShowEvent *ereignis) override;

private:
    // Layout (EinstellungenScreen.cpp)
    QWidget *_banner();
    QWidget *_kopfKarte();
    QWidget *_abschnitt(const QString &titel, const QList<QWidget *> &eintraege);
    EinstellungsZeile *_zeile(char32_t symbol, const QString &titel, const QString &untertitel,
                              std::function<void()> beiTipp, bool sperrbar = true);
    void _oeffne(QWidget *seite);
    void _oeffneEinrichtung();
    void _pruefeEinrichtung();
    void _setzeBeschaeftigt(bool an);
    // The share done of a long action under the busy layer; none hides it.
    void _zeigeFortschritt(std::optional<double> anteil);

    // Appearance (EinstellungenDarstellung.cpp)
    QWidget *_darstellung();
    void _zeigeThema();
    void _farbschemaWaehlen(quint32 seed);
    void _pdfFarbeWaehlen();
    void _setzePdfFarbe(quint32 wert);

    // Maintenance actions (EinstellungenAktionen.cpp)
    void _aktion(std::function<void(const Lauf &)> aktion);
    void _backupErstellen();
    void _backupEinspielen();
    static void _spieleEin(const Lauf &lauf, const QString &datei);
    void _csvTeilen();
    void _rechnungsjournalTeilen();
    void _katalogErgaenzen();
    void _allesLoeschen();
    void _demoUmschalten(bool an);
    void _zeigeDemo();

    bool m_beschaeftigt = false;
    quint32 m_pdfFarbe = 0;
    QWidget *m_banner = nullptr;
    QList<EinstellungsZeile *> m_eintraege;
    QList<EinstellungsZeile *> m_sperrbar;
    EinstellungsZeile *m_farbschema = nullptr;
    EinstellungsZeile *m_pdf = nullptr;
    EinstellungsZeile *m_demo = nullptr;
    SegmentKnoepfe *m_modus = nullptr;
    QWidget *m_schicht = nullptr;
};
