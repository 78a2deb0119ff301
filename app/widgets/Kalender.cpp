/*
 * Builds a month calendar: a header with the month name and two arrow buttons, a row of weekday
 * letters, and a fixed grid of 42 day buttons reused for every month. zeigeMonat clamps the shown
 * month to the allowed range, fills in and shows only that month's buttons, and enables the days
 * between erster and letzter. setzeWahl checks a date, stores it, shows its month and emits
 * gewaehlt. Day clicks and arrow keys both go through setzeWahl, while the arrow buttons only
 * change the month shown. Day buttons and arrows take no focus, so keys reach the calendar widget
 * itself.
 */
#include "Kalender.h"

#include "Icon.h"
#include "Knoepfe.h"
#include "Thema.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int tagGroesse = 40;
constexpr char32_t chevronLinks = 0xe5cb;

const QLocale &deutsch()
{
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}

class KalenderTag : public QAbstractButton
{
public:
    explicit KalenderTag(QWidget *parent) : QAbstractButton(parent)
    {
        setCheckable(true);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setFixedSize(tagGroesse, tagGroesse);
        QFont f = font();
        f.setPixelSize(14);
        setFont(f);
    }

    QDate datum;
    bool heute = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const FarbRollen &r = Thema::i().rollen();
        const QRectF kreis = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor schrift = r.onSurface;
        if (!isEnabled()) {
            schrift = mitDeckkraft(r.onSurface, 0.38);
        } else if (isChecked()) {
            p.setPen(Qt::NoPen);
            p.setBrush(r.primary);
            p.drawEllipse(kreis);
            schrift = r.onPrimary;
        } else if (heute) {
            schrift = r.primary;
        }
        // Today's ring is drawn only when today is not selected, since the filled circle already
        // marks a selected day; a disabled day uses the faded text colour for the ring.
        if (heute && !isChecked()) {
            p.setPen(QPen(isEnabled() ? r.primary : schrift, 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(kreis.adjusted(0.5, 0.5, -0.5, -0.5));
        }
        if (isEnabled() && (underMouse() || isDown())) {
            p.setPen(Qt::NoPen);
            // The press or hover layer uses the colour that lies on top: onPrimary over the filled
            // selection, onSurface elsewhere.
            p.setBrush(mitDeckkraft(isChecked() ? r.onPrimary : r.onSurface, isDown() ? 0.12 : 0.08));
            p.drawEllipse(kreis);
        }
        p.setPen(schrift);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

Kalender::Kalender(const QDate &wahl, const QDate &erster, const QDate &letzter, const QDate &heute, QWidget *parent)
    : QWidget(parent), m_wahl(wahl), m_erster(erster), m_letzter(letzter), m_heute(heute)
{
    setObjectName(u"Kalender"_s);
    setAccessibleName(u"Kalender"_s);
    setFocusPolicy(Qt::StrongFocus);
    _baue();
    // Opens at the selected date's month, or at today's month when there is no valid selection.
    zeigeMonat(wahl.isValid() ? wahl : heute);
}

void Kalender::_baue()
{
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(4);

    auto *kopf = new QHBoxLayout;
    kopf->setContentsMargins(8, 0, 0, 0);
    m_monatsLabel = new QLabel;
    m_monatsLabel->setObjectName(u"KalenderMonat"_s);
    m_monatsLabel->setTextFormat(Qt::PlainText);
    QFont f = m_monatsLabel->font();
    f.setPixelSize(14);
    f.setWeight(QFont::Medium);
    m_monatsLabel->setFont(f);
    kopf->addWidget(m_monatsLabel, 1);
    m_zurueck = Knoepfe::icon(chevronLinks, u"Voriger Monat"_s);
    m_vor = Knoepfe::icon(Icon::chevronRight, u"Nächster Monat"_s);
    for (QToolButton *k : {m_zurueck, m_vor}) {
        k->setFocusPolicy(Qt::NoFocus);
        kopf->addWidget(k);
    }
    connect(m_zurueck, &QToolButton::clicked, this, [this] { zeigeMonat(m_monat.addMonths(-1)); });
    connect(m_vor, &QToolButton::clicked, this, [this] { zeigeMonat(m_monat.addMonths(1)); });
    spalte->addLayout(kopf);

    auto *gitter = new QGridLayout;
    gitter->setHorizontalSpacing(4);
    gitter->setVerticalSpacing(2);
    // Monday first, as a German calendar has it; one letter each, the whole name for screen readers.
    for (int spalteNr = 0; spalteNr < 7; ++spalteNr) {
        // Qt numbers weekdays from 1 (Monday) to 7, so column 0 is Monday.
        const int wochentag = spalteNr + 1;
        auto *l = new QLabel(deutsch().standaloneDayName(wochentag, QLocale::NarrowFormat));
        l->setTextFormat(Qt::PlainText);
        l->setAccessibleName(deutsch().standaloneDayName(wochentag));
        l->setAlignment(Qt::AlignCenter);
        l->setFixedSize(tagGroesse, 32);
        gitter->addWidget(l, 0, spalteNr);
    }
    // 42 cells are six weeks of seven, enough for any month: a 31-day month that begins on a
    // Sunday has offset 6 and ends in cell 36, in the sixth row.
    for (int i = 0; i < 42; ++i) {
        auto *t = new KalenderTag(this);
        // The date is read when the click happens, because zeigeMonat gives the buttons new dates
        // on every month change.
        connect(t, &QAbstractButton::clicked, this, [this, t] { setzeWahl(t->datum); });
        gitter->addWidget(t, 1 + i / 7, i % 7);
        m_tage << t;
    }
    auto *mitte = new QHBoxLayout;
    mitte->addStretch();
    mitte->addLayout(gitter);
    mitte->addStretch();
    spalte->addLayout(mitte);
}

QAbstractButton *Kalender::tag(const QDate &tag) const
{
    for (QAbstractButton *b : m_tage)
        if (!b->isHidden() && static_cast<KalenderTag *>(b)->datum == tag)
            return b;
    return nullptr;
}

void Kalender::zeigeMonat(const QDate &imMonat)
{
    QDate erster(imMonat.year(), imMonat.month(), 1);
    const QDate von(m_erster.year(), m_erster.month(), 1);
    const QDate bis(m_letzter.year(), m_letzter.month(), 1);
    // Clamps to the allowed range: with erster in March, asking for an earlier month shows March.
    if (m_erster.isValid() && erster < von)
        erster = von;
    if (m_letzter.isValid() && erster > bis)
        erster = bis;
    m_monat = erster;
    const QString name = deutsch().standaloneMonthName(erster.month()) + u' ' + QString::number(erster.year());
    m_monatsLabel->setText(name);
    m_monatsLabel->setAccessibleName(name);
    // An arrow is disabled at the end of the range; an invalid bound leaves that direction open.
    m_zurueck->setEnabled(!m_erster.isValid() || erster > von);
    m_vor->setEnabled(!m_letzter.isValid() || erster < bis);

    // dayOfWeek gives Monday as 1. Example: a month beginning on a Wednesday has offset 2, so cell
    // 2 gets day 1, and cells 0 and 1, which fall in the previous month, are hidden.
    const int versatz = erster.dayOfWeek() - 1;
    for (int i = 0; i < m_tage.size(); ++i) {
        auto *t = static_cast<KalenderTag *>(m_tage[i]);
        const QDate d = erster.addDays(i - versatz);
        // Cells of neighbouring months are hidden rather than shown greyed.
        const bool drin = d.month() == erster.month();
        t->setVisible(drin);
        if (!drin)
            continue;
        t->datum = d;
        t->heute = d == m_heute;
        t->setText(QString::number(d.day()));
        t->setAccessibleName(deutsch().toString(d, u"dddd, d. MMMM yyyy"_s));
        // Days outside the range stay visible but are disabled.
        t->setEnabled((!m_erster.isValid() || d >= m_erster) && (!m_letzter.isValid() || d <= m_letzter));
        t->setChecked(d == m_wahl);
        t->update();
    }
}

void Kalender::setzeWahl(const QDate &tag)
{
    // Invalid or out-of-range dates are dropped without a signal, so arrow keys that run past a
    // bound stop there.
    if (!tag.isValid() || (m_erster.isValid() && tag < m_erster) || (m_letzter.isValid() && tag > m_letzter))
        return;
    m_wahl = tag;
    // Selecting a day of another month turns the shown month with it.
    zeigeMonat(tag);
    emit gewaehlt(tag);
}

void Kalender::keyPressEvent(QKeyEvent *ereignis)
{
    // With no selection, keys start from the first of the shown month, so Right selects the 2nd.
    const QDate von = m_wahl.isValid() ? m_wahl : m_monat;
    QDate neu;
    switch (ereignis->key()) {
    case Qt::Key_Left:
        neu = von.addDays(-1);
        break;
    case Qt::Key_Right:
        neu = von.addDays(1);
        break;
    case Qt::Key_Up:
        neu = von.addDays(-7);
        break;
    case Qt::Key_Down:
        neu = von.addDays(7);
        break;
    case Qt::Key_PageUp:
        // addMonths gives the last valid day when the target month is shorter, e.g. the 31st
        // becomes the 30th.
        neu = von.addMonths(-1);
        break;
    case Qt::Key_PageDown:
        neu = von.addMonths(1);
        break;
    default:
        // Other keys go to the base class, so Tab and the other keys keep their usual handling.
        QWidget::keyPressEvent(ereignis);
        return;
    }
    setzeWahl(neu);
}
