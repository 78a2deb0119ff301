/*
 * An overlay asking how many units of a part go back from a site, starting at all of them.
 * _setzeMenge keeps m_menge, the stepper and the confirm button in step, clamping each new value
 * to 0..m_max. Accepting books the negated amount against site and part; zurueckbuchen creates the
 * dialog and opens it.
 */
#include "ZurueckbuchenDialog.h"

#include "Knoepfe.h"
#include "MengenStepper.h"
#include "Repo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

using namespace Qt::Literals::StringLiterals;

// The site's amount is capped at INT_MAX to fit an int, and that value is both the start and the
// maximum.
ZurueckbuchenDialog::ZurueckbuchenDialog(QWidget *kontext, qint64 baustelleId, const BaustellenTeil &teil)
    : Ueberlagerung(kontext), m_menge(int(qMin<qint64>(teil.menge, std::numeric_limits<int>::max()))), m_max(m_menge)
{
    const QString titel = teil.teil.kuerzel + u" zurückbuchen"_s;
    setWindowTitle(titel);
    setAccessibleName(titel);
    auto *spalte = new QVBoxLayout(flaeche());
    spalte->setContentsMargins(24, 24, 24, 24);
    spalte->setSpacing(20);
    auto *kopf = new QLabel(titel);
    kopf->setObjectName(u"titel"_s);
    kopf->setTextFormat(Qt::PlainText);
    kopf->setWordWrap(true);
    kopf->setStyleSheet(u"font-size: 24px;"_s);
    spalte->addWidget(kopf);

    auto *mitte = new QHBoxLayout;
    mitte->setSpacing(12);
    mitte->addStretch();
    m_stepper = new MengenStepper(m_menge, m_max, [this](int neu) { _setzeMenge(neu); });
    mitte->addWidget(m_stepper);
    auto *einheit = new QLabel(u"Stück"_s);
    einheit->setTextFormat(Qt::PlainText);
    mitte->addWidget(einheit);
    mitte->addStretch();
    spalte->addLayout(mitte);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(8);
    knoepfe->addStretch();
    auto *abbrechen = Knoepfe::text(u"Abbrechen"_s);
    m_ja = Knoepfe::gefuellt(u"Zurückbuchen"_s);
    _sichereWahl(abbrechen, m_ja);
    knoepfe->addWidget(abbrechen);
    knoepfe->addWidget(m_ja);
    spalte->addLayout(knoepfe);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ja, &QPushButton::clicked, this, &QDialog::accept);

    const qint64 teilId = teil.teil.id.value_or(0);
    // Runs after accept: zero units books nothing, and a failing booking is caught and ignored.
    connect(this, &QDialog::accepted, this, [this, baustelleId, teilId] {
        if (m_menge <= 0)
            return;
        try {
            Repo::i().buche(baustelleId, teilId, -m_menge);
        } catch (const std::exception &) {
            // Nothing is booked; the page goes on showing the stored state.
        }
    });
    // Called once so the button's enabled state matches the start; a part with 0 units on site
    // begins with the button disabled.
    _setzeMenge(m_menge);
}

void ZurueckbuchenDialog::_setzeMenge(int menge)
{
    m_menge = qBound(0, menge, m_max);
    m_stepper->setze(m_menge, m_max);
    m_ja->setEnabled(m_menge >= 1);
}

QRect ZurueckbuchenDialog::_flaecheIn(const QRect &bereich) const
{
    // The width is the area minus 48 kept within 280..400: a 412 px area gives 364, a 1000 px one
    // gives 400; the height follows the content's size hint and the rectangle is centred.
    const int breite = qBound(280, bereich.width() - 48, 400);
    const int hoehe = flaeche()->sizeHint().height();
    return QRect(bereich.center().x() - breite / 2, bereich.center().y() - hoehe / 2, breite, hoehe);
}

ZurueckbuchenDialog *zurueckbuchen(QWidget *kontext, qint64 baustelleId, const BaustellenTeil &teil)
{
    // open() shows the dialog window-modally and returns at once; the booking happens later
    // through the accepted signal.
    auto *dialog = new ZurueckbuchenDialog(kontext, baustelleId, teil);
    dialog->open();
    return dialog;
}
