/*
 * The sending card: a row that starts a SyncSuche, one row for each device that search reports, an
 * address field with a send button, and an indeterminate progress block. The two flags m_sucht and
 * m_sendet are the card's state; each change to them is followed by _zeige, which sets what is
 * enabled and visible from them. A device row or the address field leads to _senden, which asks
 * for a PIN and then starts a SyncSender. Both workers have no parent, delete themselves, and
 * report back through signals that clear the flags.
 */
#include "SyncSendenSektion.h"

#include "Dialoge.h"
#include "HinweisTextFeld.h"
#include "Icon.h"
#include "Knoepfe.h"
#include "Karte.h"
#include "SyncKarte.h"
#include "PinDialog.h"
#include "SyncSender.h"
#include "SyncSuche.h"
#include "SyncZeile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr char32_t sendenSymbol = 0xe163; // send
} // namespace

SyncSendenSektion::SyncSendenSektion(QWidget *parent)
    : QWidget(parent),
      m_suchen(new SyncZeile(u"radar"_s, u"Geräte im WLAN suchen"_s,
                             u"Auf dem Zielgerät muss „Empfang aktiv“ eingeschaltet sein"_s)),
      m_geraeteSpalte(new QVBoxLayout), m_ip(new HinweisTextFeld(u"Oder IP-Adresse eingeben"_s)),
      m_ipSenden(Knoepfe::tonal(QString())), m_fortschritt(new QWidget)
{
    QVBoxLayout *inhalt = sektionsKarte(this);

    m_suchen->setObjectName(u"suchen"_s);
    m_suchen->setzeTippbar(true);
    connect(m_suchen, &SyncZeile::clicked, this, &SyncSendenSektion::_suchen);
    inhalt->addWidget(m_suchen);

    m_geraeteSpalte->setContentsMargins(0, 0, 0, 0);
    m_geraeteSpalte->setSpacing(0);
    inhalt->addLayout(m_geraeteSpalte);

    inhalt->addWidget(trenner());
    auto *ipZeile = new QHBoxLayout;
    ipZeile->setContentsMargins(16, 10, 16, 10);
    ipZeile->setSpacing(8);
    m_ip->setzeHinweis(u"z. B. 192.168.178.30"_s);
    m_ip->zeile()->setObjectName(u"ipAdresse"_s);
    m_ip->zeile()->setInputMethodHints(Qt::ImhPreferNumbers);
    ipZeile->addWidget(m_ip, 1);
    m_ipSenden->setIcon(Icon::icon(sendenSymbol, [](const FarbRollen &r) { return r.onSecondaryContainer; }));
    m_ipSenden->setIconSize(QSize(24, 24));
    m_ipSenden->setToolTip(Knoepfe::klartextTooltip(u"An diese IP senden"_s));
    m_ipSenden->setAccessibleName(u"An diese IP senden"_s);
    m_ipSenden->setFixedSize(40, 40);
    m_ipSenden->setStyleSheet(u"padding: 0; min-height: 40px; border-radius: 20px;"_s);
    ipZeile->addWidget(m_ipSenden, 0, Qt::AlignVCenter);
    inhalt->addLayout(ipZeile);
    const auto anIp = [this] {
        const QString adresse = m_ip->text().trimmed();
        _senden(adresse, adresse);
    };
    connect(m_ipSenden, &QPushButton::clicked, this, anIp);
    connect(m_ip->zeile(), &QLineEdit::returnPressed, this, anIp);

    auto *fortschritt = new QVBoxLayout(m_fortschritt);
    fortschritt->setContentsMargins(16, 4, 16, 12);
    fortschritt->setSpacing(8);
    auto *balken = new QProgressBar;
    // A range of 0 to 0 makes the bar a busy indicator with no percentage, since the transfer
    // reports no progress.
    balken->setRange(0, 0);
    balken->setTextVisible(false);
    balken->setAccessibleName(u"Datenbestand wird übertragen"_s);
    fortschritt->addWidget(balken);
    auto *hinweis = new QLabel(u"Datenbestand wird übertragen …"_s);
    hinweis->setStyleSheet(u"font-size: 13px;"_s);
    fortschritt->addWidget(hinweis);
    inhalt->addWidget(m_fortschritt);

    // Both flags start false, so the first call hides the progress block and enables every
    // control.
    _zeige();
}

void SyncSendenSektion::_zeige()
{
    m_suchen->setzeTitel(m_sucht ? u"Suche Geräte im WLAN …"_s : u"Geräte im WLAN suchen"_s);
    m_suchen->setzeLaedt(m_sucht);
    // The search row is disabled while a search or a transfer runs; _suchen checks both flags
    // again, so a click that still arrives starts nothing.
    m_suchen->setEnabled(!m_sucht && !m_sendet);
    for (QWidget *z : std::as_const(m_geraeteZeilen))
        z->setEnabled(!m_sendet);
    m_ipSenden->setEnabled(!m_sendet);
    m_fortschritt->setVisible(m_sendet);
}

void SyncSendenSektion::_suchen()
{
    if (m_sucht || m_sendet)
        return;
    m_sucht = true;
    // The rows of the previous search go first; deleting a widget also takes it out of
    // m_geraeteSpalte, so only the list needs clearing.
    for (QWidget *z : std::as_const(m_geraeteZeilen))
        delete z;
    m_geraeteZeilen.clear();
    _zeige();

    // The search has no parent and deletes itself when it ends; if the card is destroyed first, Qt
    // drops these connections with it.
    auto *suche = new SyncSuche;
    connect(suche, &SyncSuche::gefunden, this, &SyncSendenSektion::_zeigeGeraet);
    connect(suche, &SyncSuche::fehlgeschlagen, this, [this](const QString &meldung) { zeigeSnack(this, meldung); });
    connect(suche, &SyncSuche::fertig, this, [this] {
        m_sucht = false;
        _zeige();
    });
    suche->starte();
}

void SyncSendenSektion::_zeigeGeraet(const SyncGeraet &geraet)
{
    auto *block = new QWidget;
    QVBoxLayout *spalte = abgeteilt(block);
    auto *zeile = new SyncZeile(u"computer"_s, geraet.name, geraet.adresse);
    zeile->setzeEndSymbol(u"send"_s);
    zeile->setzeTippbar(true);
    connect(zeile, &SyncZeile::clicked, this, [this, geraet] { _senden(geraet.adresse, geraet.name); });
    spalte->addWidget(zeile);
    // A device found while a transfer runs arrives disabled, as _zeige would have made it.
    block->setEnabled(!m_sendet);
    m_geraeteSpalte->addWidget(block);
    m_geraeteZeilen.append(block);
}

void SyncSendenSektion::_senden(const QString &adresse, const QString &name)
{
    if (adresse.isEmpty() || m_sendet)
        return;
    // The flag is checked again in the callback because it may have changed while the PIN was
    // being asked; a missing PIN (no value) changes nothing.
    pinAbfragen(this, name, [this, adresse, name](const std::optional<QString> &pin) {
        if (!pin || m_sendet)
            return;
        m_sendet = true;
        _zeige();
        // The sender has no parent, so it runs to its end even when the page closes; its fertig
        // signal then reaches no one.
        auto *sender = new SyncSender(adresse, name, *pin);
        connect(sender, &SyncSender::fertig, this, [this](const QString &meldung) {
            m_sendet = false;
            _zeige();
            zeigeSnack(this, meldung);
        });
        sender->starte();
    });
}
