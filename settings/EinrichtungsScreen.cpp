#include "EinrichtungsScreen.h"

#include "Eingabewache.h"
#include "Fehler.h"
#include "Repo.h"
#include "SchalterZeile.h"
#include "StartMarker.h"
#include "SyncScreen.h"
#include "Thema.h"
#include "Dialoge.h"
#include "Icon.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVariantAnimation>

using namespace Qt::Literals::StringLiterals;

namespace {

QString fehlerText(const std::exception &e)
{
    QString text = QString::fromUtf8(e.what());
    if (text.startsWith(u"Exception: "_s))
        text.remove(0, 11);
    return u"Fehler: "_s + text;
}

} // namespace

EinrichtungsScreen::EinrichtungsScreen(std::function<void()> onFertig, QWidget *parent)
    : Seite(QString(), parent), m_onFertig(std::move(onFertig))
{
    setObjectName(u"einrichtungsScreen"_s);
    // No way back: the pages only go forward, and the wizard ends through its own buttons.
    setzeZurueck(false);
    m_ueberspringen = textAktion(u"Überspringen"_s);
    m_ueberspringen->setObjectName(u"ueberspringen"_s);
    connect(m_ueberspringen, &QPushButton::clicked, this, &EinrichtungsScreen::_ueberspringen);
    m_sperrbar << m_ueberspringen;

    m_seiten = new QStackedWidget;
    m_seiten->setObjectName(u"einrichtungsSeiten"_s);
    m_seiten->addWidget(_willkommen());
    m_seiten->addWidget(_betrieb());
    m_seiten->addWidget(_look());
    m_seiten->addWidget(_katalog());
    m_seiten->addWidget(_fertig());

    setzeInhalt(m_seiten);

    m_spinner = new QTimer(this);
    m_spinner->setInterval(50);
    connect(m_spinner, &QTimer::timeout, this, [this] {
        m_spinnerWinkel = (m_spinnerWinkel + 30) % 360;
        QPixmap bild(32, 32);
        bild.setDevicePixelRatio(2);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        // The button is disabled while the spinner turns: the spinner takes its disabled text colour.
        p.setPen(QPen(mitDeckkraft(Thema::i().rollen().onSurface, 0.38), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(1, 1, 14, 14), -m_spinnerWinkel * 16, 270 * 16);
        p.end();
        m_losGehts->setIcon(QIcon(bild));
    });

    _fuelleAusFirma();
    m_wache = new Eingabewache(m_seiten);
}

int EinrichtungsScreen::seite() const { return m_seiten->currentIndex(); }

void EinrichtungsScreen::showEvent(QShowEvent *ereignis)
{
    Seite::showEvent(ereignis);
    // After whoever showed the screen has put the focus where it puts it.
    if (!m_erstGezeigt) {
        m_erstGezeigt = true;
        QTimer::singleShot(0, this, &EinrichtungsScreen::_fokusAufSeite);
    }
}

void EinrichtungsScreen::_fokusAufSeite()
{
    // The step's first field or button, never "Überspringen" above it: entering the step, a screen
    // reader says its title first.
    QWidget *seite = m_seiten->currentWidget();
    for (QWidget *w = seite->nextInFocusChain(); w != seite; w = w->nextInFocusChain())
        if (seite->isAncestorOf(w) && w->isVisibleTo(seite) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy()) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void EinrichtungsScreen::_fuelleAusFirma()
{
    // Opened again for a firm whose data are stored, the business page shows them, so finishing keeps them.
    try {
        const Firma f = Repo::i().firma();
        m_name->setText(f.firma_name);
        m_inhaber->setText(f.firma_inhaber);
        m_strasse->setText(f.firma_strasse);
        m_plz->setText(f.firma_plz);
        m_ort->setText(f.firma_ort);
    } catch (const std::exception &) {
        // Empty fields then, as on a new installation.
    }
}

void EinrichtungsScreen::_weiter()
{
    if (m_beschaeftigt || m_seiten->currentIndex() + 1 >= m_seiten->count())
        return;
    // The page changes at once; the old one's picture slides out to the left as the new one comes in.
    QWidget *alt = m_seiten->currentWidget();
    auto *altBild = new QLabel(m_seiten);
    altBild->setPixmap(alt->grab());
    altBild->setGeometry(alt->geometry());
    altBild->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_seiten->setCurrentIndex(m_seiten->currentIndex() + 1);
    QWidget *neu = m_seiten->currentWidget();
    _fokusAufSeite();
    altBild->show();
    altBild->raise();

    auto *animation = new QVariantAnimation(altBild);
    animation->setDuration(260);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    const QPoint ursprung = alt->geometry().topLeft();
    connect(animation, &QVariantAnimation::valueChanged, altBild, [altBild, neu, ursprung](const QVariant &wert) {
        const int weg = int(wert.toDouble() * altBild->width());
        altBild->move(ursprung.x() - weg, ursprung.y());
        neu->move(ursprung.x() + altBild->width() - weg, ursprung.y());
    });
    connect(animation, &QVariantAnimation::finished, altBild, [altBild, neu, ursprung] {
        neu->move(ursprung);
        altBild->deleteLater();
    });
    animation->start();
}

void EinrichtungsScreen::_beende()
{
    if (m_beendet)
        return;
    m_beendet = true;
    if (m_onFertig)
        m_onFertig();
}

void EinrichtungsScreen::_ueberspringen()
{
    if (m_beendet || m_beschaeftigt || m_fragt)
        return;
    if (!m_wache->geaendert()) {
        _ueberspringenOhneFrage();
        return;
    }
    // Shift+Tab from the first field lands here, and Enter would drop all that was typed.
    m_fragt = true;
    QPointer<EinrichtungsScreen> self(this);
    bestaetigen(this, u"Änderungen verwerfen?"_s,
                u"Überspringen beendet die Einrichtung, ohne deine Angaben zu speichern."_s, u"Verwerfen"_s,
                [self](bool ja) {
                    if (!self)
                        return;
                    self->m_fragt = false;
                    if (ja)
                        self->_ueberspringenOhneFrage();
                });
}

void EinrichtungsScreen::_ueberspringenOhneFrage()
{
    // The wizard ends once, however often the button is tapped while that happens.
    if (m_beendet || m_beschaeftigt)
        return;
    try {
        setzeEinrichtungErledigt();
    } catch (const std::exception &e) {
        zeigeSnack(this, fehlerText(e));
        return;
    }
    _beende();
}

void EinrichtungsScreen::_demoStarten()
{
    if (m_beendet || m_beschaeftigt)
        return;
    _setzeBeschaeftigt(true);
    // Let the busy state show before the demo data are written.
    QTimer::singleShot(0, this, [this] {
        try {
            Repo::i().setzeDemoModus(true);
        } catch (const std::exception &e) {
            _setzeBeschaeftigt(false);
            zeigeSnack(this, fehlerText(e));
            return;
        }
        QPointer<EinrichtungsScreen> selbst(this);
        _beende();
        if (selbst)
            _setzeBeschaeftigt(false);
    });
}

void EinrichtungsScreen::_abschliessen(bool mitSync)
{
    if (m_beendet || m_beschaeftigt)
        return;
    _setzeBeschaeftigt(true);
    QTimer::singleShot(0, this, [this, mitSync] {
        try {
            Firma f = Repo::i().firma();
            const QString strasse = m_strasse->text().trimmed();
            const QString plz = m_plz->text().trimmed();
            const QString ort = m_ort->text().trimmed();
            const QString plzOrt = (plz + u' ' + ort).trimmed();
            QStringList adresse;
            for (const QString &teil : {strasse, plzOrt})
                if (!teil.isEmpty())
                    adresse << teil;
            f.firma_name = m_name->text().trimmed();
            f.firma_inhaber = m_inhaber->text().trimmed();
            f.firma_adresse = adresse.join(u'\n');
            f.firma_strasse = strasse;
            f.firma_plz = plz;
            f.firma_ort = ort;
            Repo::i().speichereFirma(f);
            if (!m_katalog->isChecked())
                Repo::i().leereKatalog();
            setzeEinrichtungErledigt();
        } catch (const std::exception &) {
            // What was stored stays stored; the button can be pressed again.
            _setzeBeschaeftigt(false);
            return;
        }
        if (mitSync) {
            // The wizard ends only once the user has left the transfer page; it stays busy meanwhile.
            connect(oeffneSync(this), &QObject::destroyed, this, [this] {
                QPointer<EinrichtungsScreen> selbst(this);
                _beende();
                if (selbst)
                    _setzeBeschaeftigt(false);
            });
            return;
        }
        QPointer<EinrichtungsScreen> selbst(this);
        _beende();
        if (selbst)
            _setzeBeschaeftigt(false);
    });
}

void EinrichtungsScreen::_setzeBeschaeftigt(bool an)
{
    m_beschaeftigt = an;
    for (QPushButton *b : std::as_const(m_sperrbar))
        b->setEnabled(!an);
    if (an) {
        m_losGehts->setText(u"Richte ein …"_s);
        m_spinner->start();
    } else {
        m_spinner->stop();
        m_losGehts->setText(u"Los geht’s"_s);
        m_losGehts->setIcon(Icon::icon(Icon::check, [](const FarbRollen &r) { return r.onPrimary; }));
    }
}
