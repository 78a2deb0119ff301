/*
 * Edits one appointment in a dialog. The day, minutes of the day and site id live in members,
 * while the title and note are read from their fields. The date and time buttons open pickers
 * whose answers update those members, after which _aktualisiere rewrites the buttons' texts. The
 * site box writes its choice only when the user picks one. Saving reads everything through
 * termin() and stores it, and the dialog closes only when the store succeeds. terminDialog reads
 * the active sites first and opens the dialog only when that works and the parent is shown.
 */
#include "TerminDialog.h"

#include "../Datum.h"
#include "Datumwahl.h"
#include "FeldRahmen.h"
#include "HinweisTextFeld.h"
#include "Icon.h"
#include "Knoepfe.h"
#include "Mitarbeiter.h"
#include "Plattform.h"
#include "Repo.h"
#include "Zeitwahl.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// An outlined button with a primary-coloured symbol. It stretches across the row so that date and
// time share it evenly.
QPushButton *wahlKnopf(char32_t symbol)
{
    auto *k = Knoepfe::umrandet(QString());
    k->setIcon(Icon::icon(symbol, [](const FarbRollen &r) { return r.primary; }));
    k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return k;
}

} // namespace

std::optional<int> TerminDialog::minutenAus(const QString &zeit)
{
    // An empty time means the appointment has none.
    if (zeit.isEmpty())
        return std::nullopt;
    const QStringList teile = zeit.split(u':');
    bool ok = false;
    // A part that does not read falls back to 8 for the hour and 0 for the minute. Example:
    // "25:70" clamps to 23:59, which is 1439 minutes, and "-3:30" to 00:30, which is 30 minutes.
    int stunde = teile[0].toInt(&ok);
    if (!ok)
        stunde = 8;
    int minute = 0;
    if (teile.size() > 1) {
        minute = teile[1].toInt(&ok);
        if (!ok)
            minute = 0;
    }
    // The picker shows a time of day; anything stored beyond one is brought into it.
    return qBound(0, stunde, 23) * 60 + qBound(0, minute, 59);
}

TerminDialog::TerminDialog(QWidget *kontext, std::optional<Termin> vorhanden, const QList<BaustelleInfo> &aktive)
    : ZentrierterDialog(kontext, vorhanden ? u"Termin bearbeiten"_s : u"Neuer Termin"_s, 480),
      m_vorhanden(std::move(vorhanden))
{
    setObjectName(u"TerminDialog"_s);
    const Termin t = m_vorhanden.value_or(Termin{});
    const QDate gelesen = QDate::fromString(t.datum, Qt::ISODate);
    // A new appointment, or a stored date that does not read, starts on today.
    m_datum = gelesen.isValid() ? gelesen : Plattform::jetzt().date();
    // Only an existing appointment brings a time; a new one starts without.
    if (m_vorhanden)
        m_minuten = minutenAus(t.zeit);
    m_baustelleId = t.baustelle_id;

    m_titel = new HinweisTextFeld(u"Was steht an? *"_s);
    m_titel->setObjectName(u"TerminTitel"_s);
    m_titel->setzeHinweis(u"z. B. Gerüst abbauen, Rückruf Bauleiter"_s);
    m_titel->setText(t.titel);
    inhalt()->addWidget(m_titel);

    auto *wahl = new QHBoxLayout;
    wahl->setSpacing(12);
    m_datumKnopf = wahlKnopf(Icon::calendarToday);
    m_datumKnopf->setObjectName(u"TerminDatum"_s);
    m_zeitKnopf = wahlKnopf(Icon::schedule);
    m_zeitKnopf->setObjectName(u"TerminZeit"_s);
    wahl->addWidget(m_datumKnopf, 1);
    wahl->addWidget(m_zeitKnopf, 1);
    inhalt()->addLayout(wahl);

    m_baustelle = new QComboBox;
    m_baustelle->setObjectName(u"TerminBaustelle"_s);
    m_baustelle->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_baustelle->setMinimumContentsLength(12);
    m_baustelle->view()->setTextElideMode(Qt::ElideRight);
    // Index 0 stands for no site; the other entries carry the site's id as data.
    m_baustelle->addItem(u"— keine —"_s);
    for (const BaustelleInfo &b : aktive)
        m_baustelle->addItem(b.baustelle.name, QVariant::fromValue(b.baustelle.id.value_or(0)));
    // A site that is not offered (closed meanwhile) shows no choice but stays linked until one is made.
    m_baustelle->setCurrentIndex(m_baustelleId ? m_baustelle->findData(QVariant::fromValue(*m_baustelleId)) : 0);
    inhalt()->addWidget(new FeldRahmen(u"Baustelle (optional)"_s, m_baustelle));

    m_notiz = new QPlainTextEdit;
    m_notiz->setObjectName(u"TerminNotiz"_s);
    m_notiz->setTabChangesFocus(true);
    // The note field is two lines of its font high, plus 12 px.
    m_notiz->setFixedHeight(2 * QFontMetrics(m_notiz->font()).lineSpacing() + 12);
    m_notiz->setPlainText(t.notiz);
    inhalt()->addWidget(new FeldRahmen(u"Notiz"_s, m_notiz));

    abbrechenKnopf();
    QPushButton *speichern = aktionKnopf(u"Speichern"_s, false);
    speichern->setObjectName(u"TerminSpeichern"_s);

    connect(m_datumKnopf, &QPushButton::clicked, this, [this] {
        // The picker offers days only within the fixed range given here.
        waehleDatum(this, m_datum, QDate(2020, 1, 1), QDate(2100, 1, 1), [this](const QDate &tag) {
            m_datum = tag;
            _aktualisiere();
        });
    });
    connect(m_zeitKnopf, &QPushButton::clicked, this, [this] {
        // The picker starts at the chosen time, or at 8:00 when there is none.
        waehleUhrzeit(this, u"Uhrzeit"_s, m_minuten.value_or(8 * 60), [this](int minuten) {
            m_minuten = minuten;
            _aktualisiere();
        });
    });
    // Only a choice made by the user changes the id, so the index set above does not unlink a site
    // that is not offered. Index 0 unlinks.
    connect(m_baustelle, &QComboBox::activated, this, [this](int index) {
        m_baustelleId = index <= 0 ? std::nullopt : std::optional<qint64>(m_baustelle->itemData(index).toLongLong());
    });
    connect(speichern, &QPushButton::clicked, this, &TerminDialog::_speichern);
    // Fills the button texts for the starting values.
    _aktualisiere();
}

void TerminDialog::showEvent(QShowEvent *ereignis)
{
    // A new appointment starts in its title. An existing one opens as it stands, its title neither focused
    // nor selected, so the first key typed does not replace it.
    if (m_vorhanden)
        setFocus(Qt::OtherFocusReason);
    else
        m_titel->zeile()->setFocus(Qt::OtherFocusReason);
    ZentrierterDialog::showEvent(ereignis);
}

void TerminDialog::_aktualisiere()
{
    m_datumKnopf->setText(Datum::schoen(m_datum));
    m_datumKnopf->setAccessibleName(u"Datum "_s + Datum::schoen(m_datum));
    // Without a time the button reads "Uhrzeit" as a prompt.
    m_zeitKnopf->setText(m_minuten ? StundenEintrag::_hhmm(*m_minuten) : u"Uhrzeit"_s);
    m_zeitKnopf->setAccessibleName(m_minuten ? u"Uhrzeit "_s + StundenEintrag::_hhmm(*m_minuten) : u"Uhrzeit"_s);
}

Termin TerminDialog::termin() const
{
    Termin t;
    // An edited appointment keeps its id and done state, so saving updates it. A new one has no id
    // and is open.
    t.id = m_vorhanden ? m_vorhanden->id : std::nullopt;
    t.titel = m_titel->text().trimmed();
    t.datum = Datum::iso(m_datum);
    t.zeit = m_minuten ? StundenEintrag::_hhmm(*m_minuten) : QString();
    t.baustelle_id = m_baustelleId;
    t.notiz = m_notiz->toPlainText().trimmed();
    t.erledigt = m_vorhanden && m_vorhanden->erledigt;
    return t;
}

void TerminDialog::_speichern()
{
    const Termin t = termin();
    // An empty title saves nothing and leaves the dialog open without a message.
    if (t.titel.isEmpty())
        return;
    try {
        Repo::i().speichereTermin(t);
    } catch (const std::exception &) {
        return; // the dialog stays open with what was typed
    }
    // Accepts only while the dialog is still shown.
    if (isVisible())
        accept();
}

// Returns the opened dialog, or nullptr when reading the sites fails or kontext is not shown.
// Callers must allow for nullptr.
TerminDialog *terminDialog(QWidget *kontext, std::optional<Termin> vorhanden)
{
    QList<BaustelleInfo> aktive;
    try {
        aktive = Repo::i().baustellenListe(true);
    } catch (const std::exception &) {
        return nullptr;
    }
    if (!kontext->isVisible())
        return nullptr;
    auto *dialog = new TerminDialog(kontext, std::move(vorhanden), aktive);
    // open() returns at once, so the caller gets the dialog while it is still showing.
    dialog->open();
    return dialog;
}
