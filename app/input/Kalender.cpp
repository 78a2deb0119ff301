/*
 * A month calendar with a year grid, driven by mouse and keyboard and bounded by optional first
 * and last days. The 42 day buttons are built once and relabelled by zeigeMonat for each month;
 * the year buttons span the allowed years, or 100 either side of today where a bound is missing. A
 * stacked widget swaps days and years when the month button is toggled. The focus rests on one
 * button at a time through setFocusProxy, which _richteFokusAus moves after each change; the
 * buttons ignore arrow keys so they reach keyPressEvent, and setzeWahl emits gewaehlt.
 */
#include "Kalender.h"

#include "Bedienzugang.h"
#include "Eingabetaste.h"
#include "Icon.h"
#include "Knoepfe.h"
#include "Thema.h"
#include "Zugang.h"
#include "Zustand.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each day is a 40-pixel circle; the year pills are 72 by 36, three to a row.
constexpr int tagGroesse = 40;
constexpr int jahrBreite = 72;
constexpr int jahrHoehe = 36;
constexpr int jahrSpalten = 3;
// Without bounds the years reach this far either side of today.
constexpr int jahreOhneGrenze = 100;
constexpr char32_t chevronLinks = 0xe5cb;

const QLocale &deutsch()
{
    // Day and month names are always German, whatever the system locale.
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}

// The keys that move through the days or years are the calendar's: a day or year with the focus hands
// them on. Enter goes on to the dialog, which takes the day chosen.
bool gehoertDemKalender(const QKeyEvent *taste)
{
    switch (taste->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

// A focus ring that stands out from the day's own look, filled or not.
// On the filled form of the choice, the ring inside it in the colour of its text.
void maleFokus(QPainter &p, const QRectF &form, qreal rund, const FarbRollen &r, bool gewaehlt)
{
    maleFokusRing(p, form, rund, gewaehlt ? r.onPrimary : r.primary, gewaehlt ? 2 : 0);
}

class KalenderTag : public QAbstractButton
{
public:
    explicit KalenderTag(QWidget *parent) : QAbstractButton(parent)
    {
        setCheckable(true);
        Zugang::alsEinzelwahl(this);
        // Exempt from the application-wide Enter rule, so Enter is not turned into a click here.
        Eingabetaste::selbstBehandelt(this);
        // No day takes the focus by itself; _richteFokusAus hands StrongFocus to one of them.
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
    void keyPressEvent(QKeyEvent *ereignis) override
    {
        // An ignored key goes up to Kalender::keyPressEvent; other keys, Space among them, keep
        // the button's own handling.
        if (gehoertDemKalender(ereignis))
            ereignis->ignore();
        else
            QAbstractButton::keyPressEvent(ereignis);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const FarbRollen &r = Thema::i().rollen();
        const QRectF kreis = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor schrift = r.onSurface;
        // A disabled day only dims its number; the chosen day gets a filled primary circle and the
        // number in onPrimary.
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
        // Today keeps a 1-pixel ring unless it is chosen; when disabled, the ring takes the dimmed
        // text colour.
        if (heute && !isChecked()) {
            p.setPen(QPen(isEnabled() ? r.primary : schrift, 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(kreis.adjusted(0.5, 0.5, -0.5, -0.5));
        }
        // Hover and press overlays are drawn above the fill, at 0.08 and 0.12 opacity, in a tone
        // that still shows on the primary fill.
        if (isEnabled() && (underMouse() || isDown())) {
            p.setPen(Qt::NoPen);
            p.setBrush(mitDeckkraft(isChecked() ? r.onPrimary : r.onSurface, isDown() ? 0.12 : 0.08));
            p.drawEllipse(kreis);
        }
        if (tastaturFokus(this))
            maleFokus(p, kreis, kreis.height() / 2, r, isChecked());
        p.setPen(schrift);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

// A year of the year choice: a pill, filled when it is the year shown, outlined for this year.
class KalenderJahr : public QAbstractButton
{
public:
    KalenderJahr(int jahr, bool diesesJahr, QWidget *parent) : QAbstractButton(parent), jahr(jahr), m_dieses(diesesJahr)
    {
        setCheckable(true);
        Zugang::alsEinzelwahl(this);
        Eingabetaste::selbstBehandelt(this);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setFixedSize(jahrBreite, jahrHoehe);
        setText(QString::number(jahr));
        setAccessibleName(text());
        QFont f = font();
        f.setPixelSize(16);
        setFont(f);
    }

    const int jahr;
    bool markiert = false;

protected:
    void keyPressEvent(QKeyEvent *ereignis) override
    {
        // Space is handed on too, so the Kalender and not the pill takes the marked year.
        if (gehoertDemKalender(ereignis) || ereignis->key() == Qt::Key_Space)
            ereignis->ignore();
        else
            QAbstractButton::keyPressEvent(ereignis);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const FarbRollen &r = Thema::i().rollen();
        const QRectF pille = QRectF(rect()).adjusted(1, 1, -1, -1);
        const qreal rund = pille.height() / 2;
        QColor schrift = r.onSurfaceVariant;
        if (isChecked()) {
            p.setPen(Qt::NoPen);
            p.setBrush(r.primary);
            p.drawRoundedRect(pille, rund, rund);
            schrift = r.onPrimary;
        } else if (m_dieses) {
            p.setPen(QPen(r.primary, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(pille.adjusted(0.5, 0.5, -0.5, -0.5), rund, rund);
            schrift = r.primary;
        }
        // markiert is the keyboard mark on a year other than the one shown, and it paints like
        // hover.
        if (underMouse() || isDown() || markiert) {
            p.setPen(Qt::NoPen);
            p.setBrush(mitDeckkraft(isChecked() ? r.onPrimary : r.onSurface, isDown() ? 0.12 : 0.08));
            p.drawRoundedRect(pille, rund, rund);
        }
        if (tastaturFokus(this))
            maleFokus(p, pille, rund, r, isChecked());
        p.setPen(schrift);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_dieses;
};

// The month title with the drop-down mark that opens the years (turned up while they are open).
class MonatsKnopf : public QAbstractButton
{
public:
    explicit MonatsKnopf(QWidget *parent = nullptr) : QAbstractButton(parent)
    {
        setObjectName(u"KalenderMonat"_s);
        // Its checked state mirrors whether the years are open; zeigeJahre keeps the two in step.
        setCheckable(true);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        QFont f = font();
        f.setPixelSize(14);
        f.setWeight(QFont::Medium);
        setFont(f);
        setFixedHeight(40);
    }

    QSize sizeHint() const override
    {
        // 8 left padding, the text, a 4 gap, the 24-pixel arrow and 8 right padding: a 100-pixel
        // text gives 144.
        return {8 + fontMetrics().horizontalAdvance(text()) + 4 + 24 + 8, 40};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const FarbRollen &r = Thema::i().rollen();
        if (underMouse() || isDown()) {
            p.setPen(Qt::NoPen);
            p.setBrush(mitDeckkraft(r.onSurface, isDown() ? 0.12 : 0.08));
            p.drawRoundedRect(QRectF(rect()).adjusted(0, 2, 0, -2), 18, 18);
        }
        const int textBreite = fontMetrics().horizontalAdvance(text());
        p.setPen(r.onSurfaceVariant);
        p.setFont(font());
        p.drawText(QRect(8, 0, textBreite, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        const QRectF zeichen(8 + textBreite + 4, (height() - 24) / 2.0, 24, 24);
        p.save();
        // Turned 180 degrees about its own centre while the years are open.
        if (isChecked()) {
            p.translate(zeichen.center());
            p.rotate(180);
            p.translate(-zeichen.center());
        }
        Icon::male(p, zeichen, Icon::expandMore, r.onSurfaceVariant);
        p.restore();
    }
};

} // namespace

Kalender::Kalender(const QDate &wahl, const QDate &erster, const QDate &letzter, const QDate &heute, QWidget *parent)
    : QWidget(parent), m_wahl(wahl), m_erster(erster), m_letzter(letzter), m_heute(heute)
{
    setObjectName(u"Kalender"_s);
    setAccessibleName(u"Kalender"_s);
    // The focus stands on one day (or year), the choice; the arrow keys move it with the choice.
    setFocusPolicy(Qt::StrongFocus);
    _baue();
    // Without a valid choice the month of today is shown.
    zeigeMonat(wahl.isValid() ? wahl : heute);
}

void Kalender::_richteFokusAus()
{
    QAbstractButton *ziel = nullptr;
    // In the years the target is the marked year; in the days it is the chosen day if it is
    // visible and enabled, else the first enabled day of the month.
    if (jahreOffen()) {
        for (QAbstractButton *b : std::as_const(m_jahrKnoepfe))
            if (static_cast<KalenderJahr *>(b)->jahr == m_jahrMarke)
                ziel = b;
    } else {
        ziel = tag(m_wahl);
        if (!ziel || !ziel->isEnabled())
            for (QAbstractButton *b : std::as_const(m_tage))
                if (!b->isHidden() && b->isEnabled()) {
                    ziel = b;
                    break;
                }
    }
    // Read before the policies change, because only a calendar that already held the focus moves
    // it to the new target.
    const bool hatteFokus = hasFocus();
    // Only the target accepts focus, so Tab enters the calendar on it through the proxy.
    for (QAbstractButton *b : m_tage + m_jahrKnoepfe)
        b->setFocusPolicy(b == ziel ? Qt::StrongFocus : Qt::NoFocus);
    setFocusProxy(ziel);
    // Without focus, only the proxy moves; with no target nothing else happens.
    if (!hatteFokus || !ziel)
        return;
    if (ziel->hasFocus()) {
        // The same button now stands for another day: it is still news to a screen reader.
        QAccessibleEvent neu(ziel, QAccessible::Focus);
        Zugang::melde(&neu);
    } else {
        ziel->setFocus(Qt::OtherFocusReason);
    }
    // Repaint so the focus ring follows even when the focus stayed on the same button.
    ziel->update();
}

void Kalender::_baue()
{
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(4);

    auto *kopf = new QHBoxLayout;
    kopf->setContentsMargins(0, 0, 0, 0);
    m_monatsKnopf = new MonatsKnopf;
    // The click's checked state opens or closes the years.
    connect(m_monatsKnopf, &QAbstractButton::clicked, this, [this](bool an) { zeigeJahre(an); });
    kopf->addWidget(m_monatsKnopf);
    kopf->addStretch(1);
    m_zurueck = Knoepfe::icon(chevronLinks, u"Voriger Monat"_s);
    m_vor = Knoepfe::icon(Icon::chevronRight, u"Nächster Monat"_s);
    for (QToolButton *k : {m_zurueck, m_vor}) {
        k->setFocusPolicy(Qt::NoFocus);
        kopf->addWidget(k);
    }
    // zeigeMonat clamps the step to the allowed months, and the arrows are disabled at the ends
    // anyway.
    connect(m_zurueck, &QToolButton::clicked, this, [this] { zeigeMonat(m_monat.addMonths(-1)); });
    connect(m_vor, &QToolButton::clicked, this, [this] { zeigeMonat(m_monat.addMonths(1)); });
    spalte->addLayout(kopf);

    m_seiten = new QStackedWidget;
    m_tageSeite = new QWidget;
    auto *tageSpalte = new QVBoxLayout(m_tageSeite);
    tageSpalte->setContentsMargins(0, 0, 0, 0);
    auto *gitter = new QGridLayout;
    gitter->setHorizontalSpacing(4);
    gitter->setVerticalSpacing(2);
    // Monday first, as a German calendar has it; one letter each, the whole name for screen readers.
    for (int spalteNr = 0; spalteNr < 7; ++spalteNr) {
        const int wochentag = spalteNr + 1;
        auto *l = new QLabel(deutsch().standaloneDayName(wochentag, QLocale::NarrowFormat));
        l->setTextFormat(Qt::PlainText);
        l->setAccessibleName(deutsch().standaloneDayName(wochentag));
        l->setAlignment(Qt::AlignCenter);
        l->setFixedSize(tagGroesse, 32);
        gitter->addWidget(l, 0, spalteNr);
    }
    // Six weeks cover every month: at most 6 leading cells plus 31 days is 37, below 42.
    for (int i = 0; i < 42; ++i) {
        auto *t = new KalenderTag(this);
        // A click goes through setzeWahl, which checks the bounds and emits gewaehlt.
        connect(t, &QAbstractButton::clicked, this, [this, t] { setzeWahl(t->datum); });
        // Row 0 holds the weekday letters, so cell i goes to row 1 + i / 7, column i % 7.
        gitter->addWidget(t, 1 + i / 7, i % 7);
        m_tage << t;
    }
    auto *mitte = new QHBoxLayout;
    mitte->addStretch();
    mitte->addLayout(gitter);
    mitte->addStretch();
    tageSpalte->addLayout(mitte);
    m_seiten->addWidget(m_tageSeite);
    m_seiten->addWidget(_baueJahre());
    // The years take the room of the days, so the dialog keeps its size when they swap.
    m_jahre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    spalte->addWidget(m_seiten);
}

// A missing bound reaches 100 years from today's year, so an unbounded side adds 100 pills.
int Kalender::_erstesJahr() const { return m_erster.isValid() ? m_erster.year() : m_heute.year() - jahreOhneGrenze; }
int Kalender::_letztesJahr() const { return m_letzter.isValid() ? m_letzter.year() : m_heute.year() + jahreOhneGrenze; }

QWidget *Kalender::_baueJahre()
{
    m_jahre = new QScrollArea;
    m_jahre->setObjectName(u"KalenderJahre"_s);
    m_jahre->setAccessibleName(u"Jahr wählen"_s);
    m_jahre->setFrameShape(QFrame::NoFrame);
    // The inner widget follows the viewport's width, so the three centred columns spread across
    // it.
    m_jahre->setWidgetResizable(true);
    m_jahre->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_jahre->setFocusPolicy(Qt::NoFocus);
    auto *innen = new QWidget;
    auto *gitter = new QGridLayout(innen);
    gitter->setContentsMargins(0, 8, 0, 8);
    gitter->setHorizontalSpacing(24);
    gitter->setVerticalSpacing(16);
    int i = 0;
    // One pill per year, both ends included; with no bounds at all that is 201 pills.
    for (int j = _erstesJahr(); j <= _letztesJahr(); ++j, ++i) {
        auto *k = new KalenderJahr(j, j == m_heute.year(), innen);
        connect(k, &QAbstractButton::clicked, this, [this, j] { _waehleJahr(j); });
        gitter->addWidget(k, i / jahrSpalten, i % jahrSpalten, Qt::AlignCenter);
        m_jahrKnoepfe << k;
    }
    // An empty stretching row below the last one keeps the pills packed at the top when they fill
    // less than the view.
    gitter->setRowStretch(i / jahrSpalten + 1, 1);
    m_jahre->setWidget(innen);
    // On the dialog's surface: setWidget turned the filling on.
    innen->setAutoFillBackground(false);
    m_jahre->viewport()->setAutoFillBackground(false);
    return m_jahre;
}

bool Kalender::jahreOffen() const { return m_seiten->currentWidget() == m_jahre; }

// Null while the days are shown, so a caller only finds year buttons that are on screen.
QAbstractButton *Kalender::jahr(int jahr) const
{
    if (!jahreOffen())
        return nullptr;
    for (QAbstractButton *b : m_jahrKnoepfe)
        if (static_cast<KalenderJahr *>(b)->jahr == jahr)
            return b;
    return nullptr;
}

void Kalender::zeigeJahre(bool an)
{
    m_seiten->setCurrentWidget(an ? static_cast<QWidget *>(m_jahre) : m_tageSeite);
    m_monatsKnopf->setChecked(an);
    // The month arrows are hidden while the years are open.
    m_zurueck->setVisible(!an);
    m_vor->setVisible(!an);
    m_monatsKnopf->setAccessibleDescription(an ? u"Jahre werden gezeigt"_s : QString());
    if (!an) {
        _richteFokusAus();
        return;
    }
    // The keyboard mark starts on the year shown.
    m_jahrMarke = m_monat.year();
    _markiereJahre();
    _richteFokusAus();
    // The year shown stands in the middle of the list.
    for (QAbstractButton *b : std::as_const(m_jahrKnoepfe)) {
        if (static_cast<KalenderJahr *>(b)->jahr != m_monat.year())
            continue;
        // Activating the layout first gives the pill its real geometry before it is used to centre
        // the view.
        m_jahre->widget()->layout()->activate();
        // The pill's centre minus half the viewport puts it mid-view; near the list's ends the
        // scroll bar clamps the value to its range.
        const int mitte = b->geometry().center().y() - m_jahre->viewport()->height() / 2;
        m_jahre->verticalScrollBar()->setValue(mitte);
    }
}

void Kalender::_markiereJahre()
{
    for (QAbstractButton *b : std::as_const(m_jahrKnoepfe)) {
        auto *j = static_cast<KalenderJahr *>(b);
        j->setChecked(j->jahr == m_monat.year());
        // The year shown is already filled, so it gets no extra mark.
        j->markiert = j->jahr == m_jahrMarke && m_jahrMarke != m_monat.year();
        j->update();
        if (j->jahr == m_jahrMarke)
            m_jahre->ensureWidgetVisible(j, 0, 8);
    }
    if (jahreOffen())
        _richteFokusAus();
}

void Kalender::_waehleJahr(int jahr)
{
    // The month stays; a month before the first allowed day or after the last one is brought inside.
    zeigeMonat(QDate(jahr, m_monat.month(), 1));
    // Back to the days, with the focus on the chosen day or the first enabled one.
    zeigeJahre(false);
}

QAbstractButton *Kalender::tag(const QDate &tag) const
{
    // Hidden buttons are skipped because they still hold the dates of an earlier month.
    for (QAbstractButton *b : m_tage)
        if (!b->isHidden() && static_cast<KalenderTag *>(b)->datum == tag)
            return b;
    return nullptr;
}

void Kalender::zeigeMonat(const QDate &imMonat)
{
    // Any day becomes the first of its month, then is clamped into the months of erster and
    // letzter: a day in a month before erster's gives the first of erster's month.
    QDate erster(imMonat.year(), imMonat.month(), 1);
    const QDate von(m_erster.year(), m_erster.month(), 1);
    const QDate bis(m_letzter.year(), m_letzter.month(), 1);
    if (m_erster.isValid() && erster < von)
        erster = von;
    if (m_letzter.isValid() && erster > bis)
        erster = bis;
    m_monat = erster;
    const QString name = deutsch().standaloneMonthName(erster.month()) + u' ' + QString::number(erster.year());
    m_monatsKnopf->setText(name);
    m_monatsKnopf->setAccessibleName(name + u", Jahr wählen"_s);
    m_monatsKnopf->updateGeometry();
    // Each arrow turns off at the first or last allowed month.
    m_zurueck->setEnabled(!m_erster.isValid() || erster > von);
    m_vor->setEnabled(!m_letzter.isValid() || erster < bis);

    // Cells before day 1 with Monday first: a month starting on a Wednesday (dayOfWeek 3) has 2,
    // so cell 2 holds day 1.
    const int versatz = erster.dayOfWeek() - 1;
    for (int i = 0; i < m_tage.size(); ++i) {
        auto *t = static_cast<KalenderTag *>(m_tage[i]);
        const QDate d = erster.addDays(i - versatz);
        // Cells outside the month are hidden, not greyed out.
        const bool drin = d.month() == erster.month();
        t->setVisible(drin);
        if (!drin)
            continue;
        t->datum = d;
        t->heute = d == m_heute;
        t->setText(QString::number(d.day()));
        t->setAccessibleName(deutsch().toString(d, u"dddd, d. MMMM yyyy"_s));
        // Days outside the bounds stay visible but disabled.
        t->setEnabled((!m_erster.isValid() || d >= m_erster) && (!m_letzter.isValid() || d <= m_letzter));
        // Only the chosen day is checked; if the choice lies in another month, no day here is.
        t->setChecked(d == m_wahl);
        t->update();
    }
    // While the years are open, the focus stays with them.
    if (!jahreOffen())
        _richteFokusAus();
}

void Kalender::setzeWahl(const QDate &tag)
{
    // An invalid or out-of-range day is dropped without a signal, so keyboard steps stop at the
    // bounds.
    if (!tag.isValid() || (m_erster.isValid() && tag < m_erster) || (m_letzter.isValid() && tag > m_letzter))
        return;
    m_wahl = tag;
    // The shown month follows the choice, so stepping past a month's edge turns the page.
    zeigeMonat(tag);
    emit gewaehlt(tag);
}

void Kalender::keyPressEvent(QKeyEvent *ereignis)
{
    if (jahreOffen()) {
        // In the years, Left and Right move the mark by one and Up and Down by a row of three;
        // Enter, Space or Select take the marked year.
        int schritt = 0;
        switch (ereignis->key()) {
        case Qt::Key_Left:
            schritt = -1;
            break;
        case Qt::Key_Right:
            schritt = 1;
            break;
        case Qt::Key_Up:
            schritt = -jahrSpalten;
            break;
        case Qt::Key_Down:
            schritt = jahrSpalten;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Select:
            _waehleJahr(m_jahrMarke);
            return;
        default:
            QWidget::keyPressEvent(ereignis);
            return;
        }
        // The mark stays inside the year range: Down from the second-to-last year would add 3 and
        // is clamped to the last year.
        m_jahrMarke = qBound(_erstesJahr(), m_jahrMarke + schritt, _letztesJahr());
        _markiereJahre();
        return;
    }
    // Steps start from the choice, or from the first of the shown month when nothing is chosen.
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
        // addMonths keeps the day of the month and falls back to the month's last day where that
        // day is missing, so a 31st becomes a 30th or less.
        neu = von.addMonths(-1);
        break;
    case Qt::Key_PageDown:
        neu = von.addMonths(1);
        break;
    default:
        // QWidget's default ignores the key, so it travels on to the parent; this is how Enter
        // reaches the dialog.
        QWidget::keyPressEvent(ereignis);
        return;
    }
    // A step out of range is refused by setzeWahl, so the choice stays where it was.
    setzeWahl(neu);
}
