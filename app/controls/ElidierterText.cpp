/*
 * Shows its text in one of three ways, chosen by m_zeilen. At 1 it is one line cut with an
 * ellipsis; above 1 it wraps to at most that many lines; at 0 it wraps without limit. Whenever
 * something is cut, the full text becomes the tooltip. Wrapped lines come from umbrecheText and
 * are cached per width, up to four widths, and dropped when the text, font or line count changes.
 * Size hints, heightForWidth and painting read the same cache, so the height asked for matches the
 * lines painted.
 */
#include "ElidierterText.h"

#include "Thema.h"
#include "Umbruch.h"

#include <QEvent>
#include <QPainter>
#include <QtMath>
#include <QStyle>

namespace {
// The width of the text's longest line unbroken, rounded up, since the lines are laid out in fractions.
int natuerlicheBreite(const QString &text, const QFont &schrift)
{
    const QFontMetricsF fm(schrift);
    qreal breit = 0;
    // Each stretch between line breaks is measured alone, so the widest one decides.
    for (const QString &a : text.split(u'\n'))
        breit = qMax(breit, fm.horizontalAdvance(a));
    return qCeil(breit) + 1;
}
} // namespace

ElidierterText::ElidierterText(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setzeText(text);
}

void ElidierterText::setzeText(const QString &text)
{
    setText(text);
    setAccessibleName(text);
    updateGeometry();
    _aktualisiereTooltip();
}

void ElidierterText::setzeFarbe(Icon::Farbwahl farbe)
{
    // The connection is made only on the first call, while m_farbe is still empty; later calls
    // just replace the function.
    if (!m_farbe)
        connect(&Thema::i(), &Thema::geaendert, this, &ElidierterText::_faerbe);
    m_farbe = std::move(farbe);
    _faerbe();
}

void ElidierterText::setzeZeilen(int hoechstens)
{
    // A negative count becomes 0, which is unlimited. The cached wraps were cut at the old count
    // and are dropped.
    m_zeilen = qMax(0, hoechstens);
    m_messungen.clear();
    QSizePolicy art = sizePolicy();
    // Only the single-line mode has a fixed height; with any other count, the height follows the
    // width.
    art.setHeightForWidth(m_zeilen != 1);
    art.setVerticalPolicy(m_zeilen != 1 ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    setSizePolicy(art);
    updateGeometry();
    update();
    _aktualisiereTooltip();
}

bool ElidierterText::gekuerzt() const
{
    if (m_zeilen == 1)
        return fontMetrics().horizontalAdvance(_zeile()) > contentsRect().width();
    // Wrapping with one line more than allowed shows whether the text runs past: at 2 lines,
    // getting 3 back means it is cut. At 0, nothing is ever cut.
    return m_zeilen > 0 && umbrecheText(text(), font(), contentsRect().width(), m_zeilen + 1).size() > m_zeilen;
}

QStringList ElidierterText::gezeigteZeilen() const
{
    if (m_zeilen == 1)
        return {fontMetrics().elidedText(_zeile(), Qt::ElideRight, contentsRect().width())};
    return _zeilenBei(contentsRect().width());
}

QSize ElidierterText::minimumSizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    const QMargins m = contentsMargins();
    if (m_zeilen == 1)
        return {fm.horizontalAdvance(QStringLiteral("…")) + m.left() + m.right(), QLabel::minimumSizeHint().height()};
    // A short text keeps its line beside others; a long one gives way down to a few characters.
    const int breite = qMin(_natuerlicheBreite(), fm.averageCharWidth() * 10) + m.left() + m.right();
    return {breite, fm.height() + m.top() + m.bottom()};
}

QSize ElidierterText::sizeHint() const
{
    if (m_zeilen == 1)
        return QLabel::sizeHint();
    // As wide as the text on one line, up to a reading width; as high as it wraps there.
    const QMargins m = contentsMargins();
    // The reading width is 60 average characters, so a long text wraps there instead of asking for
    // its full length.
    const int breite = qMin(_natuerlicheBreite(), fontMetrics().averageCharWidth() * 60) + m.left() + m.right();
    return {breite, heightForWidth(breite)};
}



bool ElidierterText::hasHeightForWidth() const { return m_zeilen != 1; }

int ElidierterText::heightForWidth(int breite) const
{
    if (m_zeilen == 1)
        return QLabel::heightForWidth(breite);
    const QMargins m = contentsMargins();
    // At least one line is counted, so an empty text still keeps a line's height.
    const qsizetype n = qMax<qsizetype>(1, _zeilenBei(breite - m.left() - m.right()).size());
    return int(n) * fontMetrics().lineSpacing() + m.top() + m.bottom();
}

void ElidierterText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect feld = contentsRect();
    if (m_zeilen != 1) {
        const int hoehe = fontMetrics().lineSpacing();
        const Qt::Alignment quer = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
        const QStringList &zeilen = _zeilenBei(feld.width());
        // Placed up and down as a label places its text.
        const int frei = feld.height() - int(zeilen.size()) * hoehe;
        int y = feld.top();
        if (alignment() & Qt::AlignVCenter)
            y += qMax(0, frei / 2);
        else if (alignment() & Qt::AlignBottom)
            y += qMax(0, frei);
        for (const QString &z : zeilen) {
            style()->drawItemText(&p, QRect(feld.left(), y, feld.width(), hoehe), quer | Qt::AlignTop | Qt::TextSingleLine,
                                  palette(), isEnabled(), z, foregroundRole());
            y += hoehe;
        }
        return;
    }
    const QString gezeigt = fontMetrics().elidedText(_zeile(), Qt::ElideRight, feld.width());
    style()->drawItemText(&p, feld, QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextSingleLine,
                          palette(), isEnabled(), gezeigt, foregroundRole());
}

void ElidierterText::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // Widths measured in the old font no longer hold; -1 marks the natural width as not yet
        // measured.
        m_messungen.clear();
        m_natuerlich = -1;
    }
    QLabel::changeEvent(event);
}

const QStringList &ElidierterText::_zeilenBei(int breite) const
{
    // The text can also come through QLabel::setText, which is not ours to watch.
    if (text() != m_gemessen) {
        m_gemessen = text();
        m_messungen.clear();
        m_natuerlich = -1;
    }
    // Only an exact width match reuses a wrap.
    for (const Messung &m : std::as_const(m_messungen))
        if (m.breite == breite)
            return m.zeilen;
    // At most four widths are kept; the oldest is dropped first.
    if (m_messungen.size() >= 4)
        m_messungen.removeFirst();
    m_messungen.append({breite, umbrecheText(text(), font(), breite, m_zeilen)});
    return m_messungen.last().zeilen;
}

int ElidierterText::_natuerlicheBreite() const
{
    // Called only for its reset of the cache on a changed text, so a natural width from the
    // previous text is not returned.
    if (text() != m_gemessen)
        _zeilenBei(0);
    // Measured once per text and font, then read from m_natuerlich.
    if (m_natuerlich < 0)
        m_natuerlich = natuerlicheBreite(text(), font());
    return m_natuerlich;
}

void ElidierterText::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // A new width can change whether the text is cut, and with it the tooltip.
    _aktualisiereTooltip();
}

// Stored texts may hold line breaks; on one line they read as blanks.
QString ElidierterText::_zeile() const
{
    QString t = text();
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

void ElidierterText::_aktualisiereTooltip()
{
    // A text that may take any number of lines is never cut; a tooltip set from outside stays.
    if (m_zeilen != 0)
        setToolTip(gekuerzt() ? text() : QString());
}

void ElidierterText::_faerbe()
{
    QPalette p = palette();
    // m_farbe maps the current theme's roles to a colour; this runs again on every theme change.
    p.setColor(QPalette::WindowText, m_farbe(Thema::i().rollen()));
    setPalette(p);
}
