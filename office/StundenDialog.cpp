/*
 * A dialog that records working hours on one site. The user picks an active employee, then either
 * clock times (from, to, break) or a typed duration, then a day and an optional note. The times,
 * break and day are kept in members. Each change goes through `_aktualisiere`, which switches the
 * mode's widgets and refreshes the time buttons, the computed result and the day button. Saving
 * checks only the typed duration. `erfassung()` reads the current state into a `StundenErfassung`
 * for the caller to store once the dialog is accepted.
 */
#include "StundenDialog.h"

#include "Datum.h"
#include "Datumwahl.h"
#include "FeldRahmen.h"
#include "Format.h"
#include "HinweisTextFeld.h"
#include "Icon.h"
#include "Knoepfe.h"
#include "Plattform.h"
#include "SegmentKnoepfe.h"
#include "Thema.h"
#include "Zahleingabe.h"
#include "Zeitwahl.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

using namespace Qt::Literals::StringLiterals;

namespace {

// Returns an empty string for a valid duration; otherwise it returns the message shown under the
// field. For example, "25" gives "Höchstens 24 Stunden".
QString dauerFehler(const QString &text)
{
    const Zahleingabe::Zahl z = Zahleingabe::zahl(text, 2);
    // Typed words would close the dialog and record nothing; only an empty field means no hours.
    if (z.keineZahl)
        return u"Stunden als Zahl angeben, z. B. 7,5"_s;
    if (!z.fehler.isEmpty())
        return z.fehler;
    // Exactly 24 still passes; only values above it are refused.
    return z.wert && *z.wert > 24 ? u"Höchstens 24 Stunden"_s : QString();
}

// An outlined button with a small word over a large time.
class ZeitKnopf : public QPushButton
{
public:
    // The button draws its word and time itself, on top of the outlined frame. The time arrives
    // later through `setzeZeit`.
    explicit ZeitKnopf(const QString &wort) : m_wort(wort)
    {
        setProperty("stil", u"umrandet"_s);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override { return {120, 72}; }
    // The minimum size equals the hint, so the layout never squeezes the button below the 72 px
    // its two painted lines need.
    QSize minimumSizeHint() const override { return sizeHint(); }

    void setzeZeit(const QString &zeit)
    {
        m_zeit = zeit;
        // The accessible name joins the word and the time, because both exist only as painted
        // text.
        setAccessibleName(m_wort + u" "_s + zeit);
        update();
    }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        // The base class paints the outlined frame first, and the texts go on top of it.
        QPushButton::paintEvent(e);
        QPainter p(this);
        const FarbRollen &r = Thema::i().rollen();
        QFont klein = font();
        klein.setPixelSize(12);
        klein.setWeight(QFont::Normal);
        QFont gross = font();
        gross.setPixelSize(24);
        gross.setWeight(QFont::Bold);
        p.setFont(klein);
        p.setPen(r.onSurfaceVariant);
        p.drawText(QRect(0, 10, width(), 18), Qt::AlignCenter, m_wort);
        p.setFont(gross);
        p.setPen(r.primary);
        p.drawText(QRect(0, 28, width(), 34), Qt::AlignCenter, m_zeit);
    }

private:
    QString m_wort;
    QString m_zeit;
};

// Wants the height of its content, always its present one: the dialog grows and shrinks with the mode.
class InhaltFlaeche : public QScrollArea
{
public:
    // When the mode switch changes the content's hint, `_aktualisiere` calls `updateGeometry` and
    // the dialog follows the new height.
    QSize sizeHint() const override { return widget() ? widget()->sizeHint() : QScrollArea::sizeHint(); }
};

QWidget *symbol(const QString &name)
{
    auto *l = new QLabel;
    l->setPixmap(Icon::icon(name).pixmap(22, 22));
    l->setFixedSize(22, 22);
    return l;
}

} // namespace

// One static list serves both to fill the break box and to find the entry that matches `m_pause`.
const QList<int> &StundenDialog::pausen()
{
    static const QList<int> liste{0, 15, 30, 45, 60, 90};
    return liste;
}

// The day starts as today, taken from `Plattform::jetzt()`.
StundenDialog::StundenDialog(QWidget *kontext, qint64 baustelleId, const QList<Mitarbeiter> &aktive)
    : ZentrierterDialog(kontext, u"Stunden erfassen"_s), m_baustelleId(baustelleId), m_aktive(aktive),
      m_tag(Plattform::jetzt().date())
{
    setObjectName(u"StundenDialog"_s);
    auto *flaeche = new InhaltFlaeche;
    flaeche->setWidgetResizable(true);
    flaeche->setFrameShape(QFrame::NoFrame);
    flaeche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Its fields are the Tab stops and Tab scrolls to them; the area itself would be a stop without a name.
    flaeche->setFocusPolicy(Qt::NoFocus);
    m_flaeche = flaeche;
    auto *innen = new QWidget;
    innen->setObjectName(u"StundenInhalt"_s);
    // The dialog's surface shows through.
    flaeche->setStyleSheet(u"QScrollArea, QWidget#StundenInhalt { background: transparent; }"_s);
    flaeche->viewport()->setAutoFillBackground(false);
    auto *spalte = new QVBoxLayout(innen);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(14);

    m_mitarbeiter = new QComboBox;
    for (const Mitarbeiter &m : m_aktive)
        m_mitarbeiter->addItem(m.name, QVariant::fromValue(m.id.value_or(0)));
    spalte->addWidget(new FeldRahmen(u"Mitarbeiter"_s, m_mitarbeiter));

    m_modus = new SegmentKnoepfe({u"Uhrzeit"_s, u"Dauer"_s});
    m_modus->setzeSymbol(0, Icon::schedule);
    m_modus->setzeSymbol(1, Icon::timer);
    m_modus->setObjectName(u"StundenModus"_s);
    // The dialog opens in clock mode, index 0.
    m_modus->setzeAuswahl(0);
    spalte->addWidget(m_modus);

    // Clock times: from, to, break and what they come to.
    m_uhr = new QWidget;
    auto *uhr = m_uhr;
    auto *uhrSpalte = new QVBoxLayout(uhr);
    uhrSpalte->setContentsMargins(0, 0, 0, 0);
    uhrSpalte->setSpacing(12);
    auto *zeiten = new QHBoxLayout;
    zeiten->setSpacing(12);
    m_von = new ZeitKnopf(u"von"_s);
    m_von->setObjectName(u"StundenVon"_s);
    m_bis = new ZeitKnopf(u"bis"_s);
    m_bis->setObjectName(u"StundenBis"_s);
    zeiten->addWidget(m_von);
    zeiten->addWidget(m_bis);
    uhrSpalte->addLayout(zeiten);
    auto *pause = new QHBoxLayout;
    pause->setSpacing(12);
    pause->addWidget(symbol(u"local_cafe"_s));
    auto *pauseText = new QLabel(u"Pause"_s);
    pause->addWidget(pauseText);
    pause->addStretch();
    m_pauseWahl = new QComboBox;
    m_pauseWahl->setObjectName(u"StundenPause"_s);
    m_pauseWahl->setAccessibleName(u"Pause"_s);
    for (int minuten : pausen())
        m_pauseWahl->addItem(minuten == 0 ? u"keine"_s : u"%1 min"_s.arg(minuten), minuten);
    // For a value that is not in the list, `indexOf` gives -1 and the box is left without a
    // selection. The change handler treats an index below 0 as 0 minutes.
    m_pauseWahl->setCurrentIndex(int(pausen().indexOf(m_pause)));
    m_pauseWahl->setMinimumWidth(120);
    pause->addWidget(m_pauseWahl);
    uhrSpalte->addLayout(pause);
    m_ergebnis = new QLabel;
    m_ergebnis->setObjectName(u"StundenErgebnis"_s);
    m_ergebnis->setTextFormat(Qt::PlainText);
    m_ergebnis->setAlignment(Qt::AlignCenter);
    m_ergebnis->setMinimumHeight(44);
    uhrSpalte->addWidget(m_ergebnis);

    // A plain number of hours.
    m_dauerSeite = new QWidget;
    auto *dauer = m_dauerSeite;
    auto *dauerSpalte = new QVBoxLayout(dauer);
    dauerSpalte->setContentsMargins(0, 0, 0, 0);
    m_dauer = new HinweisTextFeld(u"Stunden"_s);
    m_dauer->setObjectName(u"StundenDauer"_s);
    m_dauer->setzeEinheit(u"h"_s);
    m_dauer->zeile()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The duration field starts at 8.
    m_dauer->setText(u"8"_s);
    dauerSpalte->addWidget(m_dauer);
    // Both mode pages go into the column. The final `_aktualisiere` hides the one that does not
    // match the mode.
    spalte->addWidget(uhr);
    spalte->addWidget(dauer);

    m_tagKnopf = Knoepfe::umrandet(QString());
    m_tagKnopf->setObjectName(u"StundenTag"_s);
    m_tagKnopf->setIcon(Icon::icon(Icon::calendarToday, [](const FarbRollen &r) { return r.primary; }));
    spalte->addWidget(m_tagKnopf);

    m_notiz = new TextFeld(u"Notiz (optional)"_s);
    m_notiz->setObjectName(u"StundenNotiz"_s);
    spalte->addWidget(m_notiz);
    spalte->addStretch();

    flaeche->setWidget(innen);
    inhalt()->addWidget(flaeche);
    abbrechenKnopf();
    QPushButton *speichern = aktionKnopf(u"Speichern"_s, false);
    speichern->setObjectName(u"StundenSpeichern"_s);
    // A duration no day can hold, or one read otherwise than typed, would go into the site's labour costs
    // and its invoice; it keeps the dialog open with the reason. Anything else closes it as always, and
    // what does not come out above 0 is left out by the store.
    connect(speichern, &QPushButton::clicked, this, [this] {
        // In clock mode the error stays empty. That also clears a duration error left over from
        // before a mode switch.
        const QString fehler = m_modus->auswahl() == 1 ? dauerFehler(m_dauer->text()) : QString();
        m_dauer->setzeFehler(fehler);
        if (fehler.isEmpty())
            accept();
    });

    connect(m_modus, &SegmentKnoepfe::gewaehlt, this, [this] { _aktualisiere(); });
    connect(m_von, &QPushButton::clicked, this, [this] { _waehleZeit(true); });
    connect(m_bis, &QPushButton::clicked, this, [this] { _waehleZeit(false); });
    connect(m_pauseWahl, &QComboBox::currentIndexChanged, this, [this] {
        m_pause = m_pauseWahl->currentIndex() < 0 ? 0 : m_pauseWahl->currentData().toInt();
        _aktualisiere();
    });
    connect(m_tagKnopf, &QPushButton::clicked, this, &StundenDialog::_waehleTag);
    // This first call sets which page is visible, the time texts, the result line and the day
    // button.
    _aktualisiere();
}

// Works in minutes. For example, from 420 to 990 with a 30-minute break gives 540 minutes, which
// is 9.0 h. An end at or before start plus break gives 0.
double StundenDialog::zeitDauer() const
{
    const int d = m_ende - m_start - m_pause;
    return d > 0 ? d / 60.0 : 0;
}

void StundenDialog::_aktualisiere()
{
    const bool uhrzeit = m_modus->auswahl() != 1;
    // Visibility changes only when it differs from the mode, so `updateGeometry` runs only on a
    // real switch. `isVisibleTo(this)` also works before the dialog is shown.
    if (m_uhr->isVisibleTo(this) != uhrzeit || m_dauerSeite->isVisibleTo(this) == uhrzeit) {
        m_uhr->setVisible(uhrzeit);
        m_dauerSeite->setVisible(!uhrzeit);
        m_flaeche->updateGeometry();
    }
    // `m_von` and `m_bis` are constructed as `ZeitKnopf` in the constructor, which makes these
    // casts hold.
    static_cast<ZeitKnopf *>(m_von)->setzeZeit(StundenEintrag::_hhmm(m_start));
    static_cast<ZeitKnopf *>(m_bis)->setzeZeit(StundenEintrag::_hhmm(m_ende));
    const double dauer = zeitDauer();
    const FarbRollen &r = Thema::i().rollen();
    // The result is computed in both modes but is visible only on the clock page. 0 or less shows
    // the error text in the error colours.
    if (dauer > 0) {
        m_ergebnis->setText(u"= "_s + formatStunden(dauer));
        m_ergebnis->setStyleSheet(u"background: %1; color: %2; border-radius: 12px; font-size: 18px; font-weight: 700;"_s
                                      .arg(r.secondaryContainer.name(), r.onSecondaryContainer.name()));
    } else {
        m_ergebnis->setText(u"Bis-Zeit muss nach Von liegen"_s);
        m_ergebnis->setStyleSheet(u"background: %1; color: %2; border-radius: 12px; font-size: 14px; font-weight: 600;"_s
                                      .arg(r.errorContainer.name(), r.onErrorContainer.name()));
    }
    m_tagKnopf->setText(Datum::schoen(m_tag));
    m_tagKnopf->setAccessibleName(u"Tag "_s + Datum::schoen(m_tag));
}

void StundenDialog::_waehleZeit(bool von)
{
    // `von` picks which of the two times the chosen minutes replace.
    waehleUhrzeit(this, von ? u"Von"_s : u"Bis"_s, von ? m_start : m_ende, [this, von](int minuten) {
        (von ? m_start : m_ende) = minuten;
        _aktualisiere();
    });
}

void StundenDialog::_waehleTag()
{
    // The latest selectable day is tomorrow's date, counted 24 h from now. The earliest is fixed
    // at 2020-01-01.
    const QDate morgen = Plattform::jetzt().addSecs(24 * 3600).date();
    waehleDatum(this, m_tag, QDate(2020, 1, 1), morgen, [this](const QDate &tag) {
        m_tag = tag;
        _aktualisiere();
    });
}

// Reads the dialog as it stands now. Clock mode passes start, end and break and leaves `stunden`
// untouched. Duration mode sets the break to 0 and passes the parsed hours.
StundenErfassung StundenDialog::erfassung() const
{
    StundenErfassung e;
    e.baustelleId = m_baustelleId;
    e.mitarbeiterId = m_mitarbeiter->currentData().toLongLong();
    e.datum = Datum::iso(m_tag);
    e.notiz = m_notiz->text().trimmed();
    if (m_modus->auswahl() != 1) {
        e.startMin = m_start;
        e.endeMin = m_ende;
        e.pauseMin = m_pause;
    } else {
        e.pauseMin = 0;
        // The typed text is parsed here again. An amount that does not come out above 0 is dropped
        // later by the store.
        e.stunden = Zahleingabe::wert(m_dauer->text());
    }
    return e;
}
