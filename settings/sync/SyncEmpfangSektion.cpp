/*
 * Builds the receiving card and redraws it from the SyncEmpfaenger's state. Every geaendert runs
 * _zeige, which sets the switch, the PIN and device block, the progress bar and the status row
 * from aktiv(), empfaengt(), anteil() and status(). A click on the switch runs _schalte, which
 * stops or starts receiving and shows a failed start as a snack.
 */
#include "SyncEmpfangSektion.h"

#include "Dialoge.h"
#include "Fehler.h"
#include "SyncKarte.h"
#include "SyncEmpfaenger.h"
#include "SyncZeile.h"
#include "Umschalter.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

SyncEmpfangSektion::SyncEmpfangSektion(QWidget *parent)
    : QWidget(parent), m_empfaenger(new SyncEmpfaenger(this)),
      m_schalter(new SyncZeile(QString(), u"Empfang aktiv"_s)), m_umschalter(new Umschalter), m_an(new QWidget),
      m_pin(new SyncZeile(u"pin"_s, QString(), u"Diese PIN am sendenden Gerät eingeben"_s)),
      m_geraet(new SyncZeile(u"wifi"_s, QString(),
                             u"Falls nichts ankommt: Windows-Firewall-Abfrage beim ersten Start mit „Zulassen“ "
                             u"bestätigen"_s)),
      m_fortschritt(new QProgressBar), m_statusBlock(new QWidget), m_status(new SyncZeile(QString(), QString()))
{
    QVBoxLayout *inhalt = sektionsKarte(this);

    m_schalter->setObjectName(u"empfangAktiv"_s);
    m_schalter->setCheckable(true);
    m_schalter->setzeTippbar(true);
    m_schalter->setzeEnde(m_umschalter);
    connect(m_schalter, &SyncZeile::clicked, this, &SyncEmpfangSektion::_schalte);
    inhalt->addWidget(m_schalter);

    QVBoxLayout *an = abgeteilt(m_an);
    // Based on the title's own font, so only size, weight and spacing change.
    QFont gross = m_pin->titelLabel()->font();
    gross.setPixelSize(32);
    gross.setWeight(QFont::ExtraBold);
    gross.setLetterSpacing(QFont::AbsoluteSpacing, 10);
    m_pin->titelLabel()->setFont(gross);
    m_pin->setObjectName(u"pin"_s);
    an->addWidget(m_pin);
    m_geraet->setzeKompakt(true);
    m_geraet->setObjectName(u"geraet"_s);
    an->addWidget(m_geraet);
    inhalt->addWidget(m_an);

    // An equal minimum and maximum makes the bar show busy motion rather than a share.
    m_fortschritt->setRange(0, 0);
    m_fortschritt->setTextVisible(false);
    m_fortschritt->setAccessibleName(u"Datenbestand wird empfangen"_s);
    // _zeige hides this wrapper through parentWidget, so its margins vanish along with the bar.
    auto *fortschrittRand = new QWidget;
    auto *rand = new QVBoxLayout(fortschrittRand);
    rand->setContentsMargins(16, 8, 16, 8);
    rand->addWidget(m_fortschritt);
    inhalt->addWidget(fortschrittRand);

    QVBoxLayout *status = abgeteilt(m_statusBlock);
    m_status->setObjectName(u"status"_s);
    m_status->setzeKompakt(true);
    QFont klein = m_status->titelLabel()->font();
    klein.setPixelSize(13);
    m_status->titelLabel()->setFont(klein);
    status->addWidget(m_status);
    inhalt->addWidget(m_statusBlock);

    connect(m_empfaenger, &SyncEmpfaenger::geaendert, this, &SyncEmpfangSektion::_zeige);
    // Draws the inactive state before the first signal arrives.
    _zeige();
}

void SyncEmpfangSektion::_schalte()
{
    if (m_empfaenger->aktiv()) {
        // stoppe emits geaendert, which redraws the card through _zeige.
        m_empfaenger->stoppe();
        return;
    }
    try {
        m_empfaenger->starte();
    } catch (const Fehler &f) {
        zeigeSnack(this, u"Empfang konnte nicht gestartet werden: "_s + f.text());
    } catch (const std::exception &e) {
        zeigeSnack(this, u"Empfang konnte nicht gestartet werden: "_s + QString::fromUtf8(e.what()));
    }
    // A failed start emits nothing, and the checkable row has already toggled itself on the click;
    // this call sets it back to match aktiv().
    _zeige();
}

void SyncEmpfangSektion::_zeige()
{
    const bool aktiv = m_empfaenger->aktiv();
    m_schalter->setChecked(aktiv);
    m_umschalter->setChecked(aktiv);
    m_schalter->setzeUntertitel(aktiv ? u"Wartet auf Übertragung von einem anderen Gerät …"_s
                                      : u"Einschalten, wenn dieses Gerät die Daten bekommen soll"_s);
    m_an->setVisible(aktiv);
    // The PIN and device text are written only while they are shown.
    if (aktiv) {
        m_pin->setzeTitel(m_empfaenger->pin());
        m_geraet->setzeTitel(u"Dieses Gerät: „%1“ · %2"_s.arg(m_empfaenger->hostName(), m_empfaenger->adressen()));
    }
    m_fortschritt->parentWidget()->setVisible(m_empfaenger->empfaengt());
    // While the archive arrives its end is not known here; its restore tells how far it has got.
    const std::optional<double> anteil = m_empfaenger->anteil();
    // Example: anteil 0.374 gives the range 0 to 100 and the value qRound(37.4) = 37; no anteil
    // gives the range 0 to 0, which is the busy motion.
    m_fortschritt->setRange(0, anteil ? 100 : 0);
    m_fortschritt->setValue(anteil ? qRound(*anteil * 100) : 0);
    m_fortschritt->setAccessibleName(anteil ? u"Datenbestand wird eingespielt"_s : u"Datenbestand wird empfangen"_s);

    const std::optional<QString> status = m_empfaenger->status();
    m_statusBlock->setVisible(status.has_value());
    if (status) {
        // The run that switched itself off after wrong PINs reports a warning, not a success.
        const bool fehler = status->startsWith(u"Fehler"_s) || status->startsWith(u"Empfang beendet"_s);
        m_status->setzeTitel(*status);
        // The symbol and its colour follow the same test; the lambda picks the colour from the
        // palette's roles.
        m_status->setzeSymbol(fehler ? u"error_outline"_s : u"check_circle_outline"_s,
                              [fehler](const FarbRollen &r) { return fehler ? r.error : r.primary; });
    }
}
