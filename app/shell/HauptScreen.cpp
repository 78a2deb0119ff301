#include "HauptScreen.h"

#include "EinrichtungsScreen.h"
#include "Fehler.h"
#include "HauptRahmen.h"
#include "Repo.h"
#include "StartMarker.h"
#include "Tabfolge.h"
#include "UpdateSuche.h"
#include "ZustimmungsScreen.h"

#include <QStackedLayout>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

HauptScreen::HauptScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"hauptScreen"_s);
    m_rahmen = new HauptRahmen;
    m_tore = new QStackedLayout(this);
    m_tore->addWidget(m_rahmen);

    connect(&Repo::i(), &Repo::geaendert, this, &HauptScreen::_neuBewerten);
    // The checks answer after the frame is up, each on its own; until then the frame stays.
    QTimer::singleShot(0, this, &HauptScreen::_pruefeZustimmung);
    QTimer::singleShot(0, this, &HauptScreen::_pruefeEinrichtung);
    _neuBewerten();
}

QWidget *HauptScreen::sichtbar() const { return m_tore->currentWidget(); }

void HauptScreen::_pruefeZustimmung()
{
    try {
        m_agbOk = agbAkzeptiert() ? Antwort::Ja : Antwort::Nein;
    } catch (const std::exception &) {
        // Left open: the frame stays visible.
        return;
    }
    _neuBewerten();
}

void HauptScreen::_pruefeEinrichtung()
{
    try {
        bool erledigt = einrichtungErledigt();
        // An installation that already has a firm name counts as set up, and gets its marker.
        if (!erledigt && !Repo::i().firma().firma_name.isEmpty()) {
            setzeEinrichtungErledigt();
            erledigt = true;
        }
        m_einrichtungOk = erledigt ? Antwort::Ja : Antwort::Nein;
    } catch (const std::exception &) {
        return;
    }
    _neuBewerten();
}

void HauptScreen::_neuBewerten()
{
    try {
        _baue();
    } catch (const std::exception &) {
        // What is shown stays; the next change notification evaluates again.
    }
}

void HauptScreen::_baue()
{
    const bool demo = Repo::i().demoModus();
    QWidget *ziel = m_rahmen;
    if (m_agbOk == Antwort::Nein) {
        if (!m_zustimmung) {
            m_zustimmung = new ZustimmungsScreen([this] {
                m_agbOk = Antwort::Ja;
                _neuBewerten();
            });
            m_tore->addWidget(m_zustimmung);
        }
        ziel = m_zustimmung;
    } else if (m_agbOk == Antwort::Ja && m_einrichtungOk == Antwort::Nein && !demo) {
        if (!m_einrichtung) {
            m_einrichtung = new EinrichtungsScreen([this] {
                try {
                    m_einrichtungOk = einrichtungErledigt() ? Antwort::Ja : Antwort::Nein;
                } catch (const std::exception &) {
                    return;
                }
                _neuBewerten();
            });
            m_tore->addWidget(m_einrichtung);
        }
        ziel = m_einrichtung;
    }
    QWidget *vorher = m_tore->currentWidget();
    m_tore->setCurrentWidget(ziel);
    // A gate that was left (the last step of the setup, busy while it saved) held the focus, or nothing
    // did, or this screen itself as the window's page, which says nothing: the focus goes to what is shown
    // now, the page of the frame's tab rather than its navigation.
    QWidget *fokus = window()->focusWidget();
    const bool nirgends = !fokus || fokus == this || !fokus->isVisible();
    if (isVisible() && (nirgends || (ziel != vorher && vorher && vorher->isAncestorOf(fokus))))
        Tabfolge::fokussiereAnfang(ziel == m_rahmen ? m_rahmen->tabScreen(m_rahmen->tab()) : ziel);
    // A gate that was left goes, later: it may still be running the callback that left it.
    auto entferne = [this, ziel](auto &tor) {
        if (!tor || ziel == tor)
            return;
        m_tore->removeWidget(tor);
        tor->deleteLater();
        tor = nullptr;
    };
    entferne(m_zustimmung);
    entferne(m_einrichtung);
    m_rahmen->setzeDemo(demo);
}

void HauptScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    QTimer::singleShot(0, this, &HauptScreen::_nachErstemBild);
}

void HauptScreen::_nachErstemBild() { autoUpdateCheck(this); }
