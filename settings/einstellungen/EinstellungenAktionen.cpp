// The maintenance actions of the settings tab, each run under the busy flag: backup, restore, the two
// CSV exports, the catalogue, deleting everything and demo mode.

#include "EinstellungenScreen.h"

#include "DateiDialog.h"
#include "Dialoge.h"
#include "EinstellungsZeile.h"
#include "Fehler.h"
#include "Repo.h"
#include "Snackbar.h"
#include "TeilenOderSpeichern.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// A data-store error shows only its German message: the first "Exception: " goes.
QString meldung(const std::exception &e)
{
    QString text = dynamic_cast<const Fehler *>(&e) ? static_cast<const Fehler &>(e).text() : QString::fromUtf8(e.what());
    const qsizetype stelle = text.indexOf(u"Exception: "_s);
    if (stelle >= 0)
        text.remove(stelle, 11);
    return u"Fehler: "_s + text;
}

} // namespace

struct EinstellungenScreen::Lauf::Zustand
{
    QPointer<EinstellungenScreen> tab;
    bool beendet = false;
};

EinstellungenScreen::Lauf::Lauf(EinstellungenScreen *tab) : m_z(std::make_shared<Zustand>())
{
    m_z->tab = tab;
}

EinstellungenScreen *EinstellungenScreen::Lauf::tab() const { return m_z->tab; }

bool EinstellungenScreen::Lauf::schritt(const std::function<void()> &schritt) const
{
    if (m_z->beendet)
        return false;
    try {
        schritt();
        return true;
    } catch (const std::exception &e) {
        if (m_z->tab)
            zeigeSnack(m_z->tab, meldung(e));
    } catch (...) {
        if (m_z->tab)
            zeigeSnack(m_z->tab, u"Fehler: Unbekannter Fehler"_s);
    }
    ende();
    return false;
}

void EinstellungenScreen::Lauf::ende() const
{
    if (m_z->beendet)
        return;
    m_z->beendet = true;
    if (m_z->tab)
        m_z->tab->_setzeBeschaeftigt(false);
}

void EinstellungenScreen::_aktion(std::function<void(const Lauf &)> aktion)
{
    // The one guard: while an action runs, no second one starts from this tab.
    if (m_beschaeftigt)
        return;
    _setzeBeschaeftigt(true);
    const Lauf lauf(this);
    // The covering layer is painted first; the work then runs on this thread, where the store lives.
    QTimer::singleShot(30, this, [lauf, aktion = std::move(aktion)] { lauf.schritt([&] { aktion(lauf); }); });
}

namespace {

// Hands a file the store wrote to the system's sharing, or to the save dialog.
void teile(QWidget *tab, const QString &datei, const QString &text) { teileOderSpeichere(tab, {datei}, text); }

} // namespace

void EinstellungenScreen::_backupErstellen()
{
    _aktion([](const Lauf &lauf) {
        teile(lauf.tab(), Repo::i().erstelleBackup(), u"Varlonde — Datensicherung"_s);
        lauf.ende();
    });
}

void EinstellungenScreen::_backupEinspielen()
{
    _aktion([](const Lauf &lauf) {
        bestaetigen(lauf.tab(), u"Backup wiederherstellen?"_s,
                    u"Alle aktuellen Daten (Teile, Baustellen, Kunden, Bilder) werden durch die Sicherung ERSETZT. "
                    u"Das kann nicht rückgängig gemacht werden."_s,
                    u"Weiter"_s, [lauf](bool ja) {
                        lauf.schritt([&] {
                            const std::optional<QString> datei =
                                ja ? DateiDialog::aktuell().oeffnen(lauf.tab(), {u"zip"_s}) : std::nullopt;
                            if (!datei)
                                return lauf.ende();
                            _spieleEin(lauf, *datei);
                        });
                    });
    });
}

// The archive is taken apart and checked in full on a worker, while the window paints and shows how far it
// got; a damaged archive changes nothing. Only the swap runs here, on the store's thread, in a moment.
void EinstellungenScreen::_spieleEin(const Lauf &lauf, const QString &datei)
{
    if (lauf.tab())
        lauf.tab()->_zeigeFortschritt(0);
    QPointer<EinstellungenScreen> tab = lauf.tab();
    QThreadPool::globalInstance()->start([lauf, datei, tab] {
        std::shared_ptr<Repo::Wiederherstellung> bereit;
        std::optional<QString> fehler;
        try {
            bereit = Repo::i().bereiteWiederherstellungVor(datei, [tab](double anteil) {
                QMetaObject::invokeMethod(QCoreApplication::instance(), [tab, anteil] {
                    if (tab && tab->beschaeftigt())
                        tab->_zeigeFortschritt(anteil);
                }, Qt::QueuedConnection);
            });
        } catch (const std::exception &e) {
            fehler = meldung(e);
        } catch (...) {
            fehler = u"Fehler: Unbekannter Fehler"_s;
        }
        QMetaObject::invokeMethod(QCoreApplication::instance(), [lauf, bereit = std::move(bereit), fehler]() mutable {
            if (fehler) {
                if (lauf.tab())
                    zeigeSnack(lauf.tab(), *fehler);
                return lauf.ende();
            }
            lauf.schritt([&] {
                Repo::i().spieleEin(std::move(bereit), true);
                // Numbers issued after the archive was made concern what the next invoice is numbered: that
                // message waits until it is read.
                const QString hinweis = Repo::i().nummernHinweis();
                if (lauf.tab() && hinweis.isEmpty())
                    zeigeSnack(lauf.tab(), u"Backup wurde wiederhergestellt."_s);
                else if (lauf.tab())
                    Snackbar::zeige(lauf.tab(), u"Backup wurde wiederhergestellt. "_s + hinweis, u"OK"_s, {}, 0);
                lauf.ende();
            });
        }, Qt::QueuedConnection);
    });
}

void EinstellungenScreen::_csvTeilen()
{
    _aktion([](const Lauf &lauf) {
        teile(lauf.tab(), Repo::i().erstelleCsv(), u"Varlonde — Lagerliste"_s);
        lauf.ende();
    });
}

void EinstellungenScreen::_rechnungsjournalTeilen()
{
    _aktion([](const Lauf &lauf) {
        teile(lauf.tab(), Repo::i().erstelleRechnungsjournalCsv(), u"Varlonde — Rechnungsjournal"_s);
        lauf.ende();
    });
}

void EinstellungenScreen::_katalogErgaenzen()
{
    _aktion([](const Lauf &lauf) {
        const int n = Repo::i().seedNachruesten();
        if (lauf.tab())
            zeigeSnack(lauf.tab(), n > 0 ? QString::number(n) + u" Standard-Teile ergänzt."_s
                                         : u"Alle Standard-Teile sind bereits vorhanden."_s);
        lauf.ende();
    });
}

void EinstellungenScreen::_allesLoeschen()
{
    _aktion([](const Lauf &lauf) {
        bestaetigen(lauf.tab(), u"Wirklich alles löschen?"_s,
                    u"Sämtliche Teile, Bestände, Baustellen, Kunden und Bilder werden gelöscht. Die App startet mit "
                    u"dem leeren Standard-Katalog neu."_s,
                    [lauf](bool ja) {
                        if (!ja || !lauf.tab())
                            return lauf.ende();
                        bestaetigen(lauf.tab(), u"Letzte Warnung"_s,
                                    u"Ohne vorheriges Backup sind die Daten unwiederbringlich weg. Trotzdem alles "
                                    u"löschen?"_s,
                                    u"Endgültig löschen"_s, [lauf](bool sicher) {
                                        lauf.schritt([&] {
                                            if (sicher) {
                                                Repo::i().allesLoeschen();
                                                if (lauf.tab())
                                                    zeigeSnack(lauf.tab(), u"Alle Daten wurden gelöscht."_s);
                                            }
                                            lauf.ende();
                                        });
                                    });
                    });
    });
}

void EinstellungenScreen::_demoUmschalten(bool an)
{
    _aktion([an](const Lauf &lauf) {
        Repo::i().setzeDemoModus(an);
        lauf.ende();
    });
}

void EinstellungenScreen::_zeigeDemo()
{
    // Follows the mode wherever it was changed, and springs back when switching failed.
    const QSignalBlocker stumm(m_demo);
    m_demo->setChecked(Repo::i().demoModus());
}
