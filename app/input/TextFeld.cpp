#include "TextFeld.h"

#include "Icon.h"
#include "Thema.h"
#include "Umbruch.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QValidator>
#include <QVariantAnimation>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int feldHoehe = 56;
constexpr int fehlerAbstand = 4;
constexpr int fehlerRand = 16;
constexpr int fehlerZeilen = 3;
// QLineEdit keeps this much room before its text; the line edit starts that far left of the label, so
// value and label begin in one line.
constexpr int zeileInnenRand = 2;

// A field of one line: line breaks and tabs (pasted, dropped or stored) become one space, so what is
// saved never breaks a card's title. A run of them with the blanks around counts as one.
class EineZeile : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &text, int &pos) const override
    {
        const auto bruch = [](QChar c) {
            return c == u'\n' || c == u'\r' || c == u'\t' || c == u'\v' || c == u'\f' || c == u'\u0085'
                   || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
        };
        if (std::none_of(text.cbegin(), text.cend(), bruch))
            return Acceptable;
        QString aus;
        int neuePos = -1;
        for (qsizetype i = 0; i < text.size();) {
            qsizetype ende = i;
            bool mitBruch = false;
            while (ende < text.size() && (text[ende].isSpace() || bruch(text[ende])))
                mitBruch |= bruch(text[ende++]);
            if (mitBruch) {
                if (neuePos < 0 && pos <= ende)
                    neuePos = int(aus.size()) + (pos > i ? 1 : 0);
                aus += u' ';
                i = ende;
                continue;
            }
            if (ende == i)
                ++ende;
            if (neuePos < 0 && pos < ende)
                neuePos = int(aus.size() + (pos - i));
            aus += QStringView(text).mid(i, ende - i);
            i = ende;
        }
        pos = neuePos < 0 ? int(aus.size()) : neuePos;
        text = aus;
        return Acceptable;
    }
};

QFont fehlerSchrift(const QFont &basis)
{
    QFont klein = basis;
    klein.setPixelSize(12);
    return klein;
}
} // namespace

TextFeld::TextFeld(const QString &label, QWidget *parent)
    : QWidget(parent), m_zeile(new QLineEdit(this)), m_label(label), m_animation(new QVariantAnimation(this))
{
    QSizePolicy art(QSizePolicy::Expanding, QSizePolicy::Fixed);
    art.setHeightForWidth(true);
    setSizePolicy(art);
    setFocusProxy(m_zeile);
    setCursor(Qt::IBeamCursor);
    m_zeile->setProperty("stil", u"bloss"_s);
    _beschreibe();
    m_zeile->setFrame(false);
    QFont f = m_zeile->font();
    f.setPixelSize(16);
    m_zeile->setFont(f);
    m_zeile->installEventFilter(this);
    m_zeile->setValidator(new EineZeile(m_zeile));
    m_animation->setDuration(150);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &w) {
        m_schwebe = w.toDouble();
        update();
    });
    connect(m_zeile, &QLineEdit::textChanged, this, &TextFeld::_aktualisiere);
    // A changed text is a new answer: the error about the old one goes, also when the form filled the
    // field itself; the form checks again when it is saved.
    connect(m_zeile, &QLineEdit::textChanged, this, [this] { setzeFehler({}); });
    m_schwebe = _schwebt() ? 1 : 0;
}

QString TextFeld::text() const { return m_zeile->text(); }
void TextFeld::setText(const QString &text) { m_zeile->setText(text); }

void TextFeld::setzeLabel(const QString &label)
{
    m_label = label;
    _beschreibe();
    update();
}

void TextFeld::setzeIcon(char32_t glyph)
{
    m_icon = glyph;
    resizeEvent(nullptr);
    update();
}

void TextFeld::setzePraefix(const QString &praefix)
{
    m_praefix = praefix;
    resizeEvent(nullptr);
    update();
}

void TextFeld::setzeFehler(const QString &fehler)
{
    if (fehler == m_fehler)
        return;
    m_fehler = fehler;
    _beschreibe();
    updateGeometry();
    update();
}

QStringList TextFeld::_fehlerZeilen(int breite) const
{
    return umbrecheText(m_fehler, fehlerSchrift(font()), breite - 2 * fehlerRand, fehlerZeilen);
}

int TextFeld::heightForWidth(int breite) const
{
    if (m_fehler.isEmpty())
        return feldHoehe;
    const qsizetype zeilen = _fehlerZeilen(breite).size();
    return feldHoehe + fehlerAbstand + int(zeilen) * QFontMetrics(fehlerSchrift(font())).lineSpacing() + 2;
}

bool TextFeld::hasHeightForWidth() const { return true; }

// The height at the width the field has now: the layout takes it as the fixed height.
QSize TextFeld::sizeHint() const { return {220, heightForWidth(width() > 0 ? width() : 220)}; }
QSize TextFeld::minimumSizeHint() const { return {80, sizeHint().height()}; }

bool TextFeld::_schwebt() const { return m_zeile->hasFocus() || !m_zeile->text().isEmpty(); }

void TextFeld::_aktualisiere()
{
    const qreal ziel = _schwebt() ? 1 : 0;
    if (ziel != m_animation->endValue().toDouble() || m_animation->state() != QAbstractAnimation::Running) {
        m_animation->stop();
        // A field focused as its dialog opens starts floated: a label sliding up in a window just shown
        // would only keep its first frame from being its last.
        if (!isVisible() || !m_gemalt) {
            m_schwebe = ziel;
        } else {
            m_animation->setStartValue(m_schwebe);
            m_animation->setEndValue(ziel);
            m_animation->start();
        }
    }
    update();
}

int TextFeld::_textLinks() const { return m_icon ? 12 + 24 + 16 : 16; }

int TextFeld::_praefixBreite() const
{
    return m_praefix.isEmpty() ? 0 : m_zeile->fontMetrics().horizontalAdvance(m_praefix);
}

void TextFeld::resizeEvent(QResizeEvent *ereignis)
{
    const int links = _textLinks() + _praefixBreite() - zeileInnenRand;
    m_zeile->setGeometry(links, 24, width() - links - 12, 24);
    // An error wraps to as many lines as the new width needs.
    if (ereignis && !m_fehler.isEmpty() && ereignis->oldSize().width() != ereignis->size().width()
        && heightForWidth(ereignis->size().width()) != height())
        updateGeometry();
}

void TextFeld::mousePressEvent(QMouseEvent *) { m_zeile->setFocus(Qt::MouseFocusReason); }

bool TextFeld::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == m_zeile && (ereignis->type() == QEvent::FocusIn || ereignis->type() == QEvent::FocusOut))
        _aktualisiere();
    return QWidget::eventFilter(objekt, ereignis);
}

void TextFeld::changeEvent(QEvent *ereignis)
{
    if (ereignis->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(ereignis);
}

void TextFeld::hideEvent(QHideEvent *ereignis)
{
    m_gemalt = false;
    QWidget::hideEvent(ereignis);
}

void TextFeld::paintEvent(QPaintEvent *)
{
    m_gemalt = true;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const FarbRollen &r = Thema::i().rollen();
    const bool fokus = m_zeile->hasFocus();
    const bool fehler = !m_fehler.isEmpty();
    const bool aus = !isEnabled();

    const QRectF feld(0.8, 0.8, width() - 1.6, feldHoehe - 1.6);
    QPainterPath form;
    form.addRoundedRect(feld, 12, 12);
    p.fillPath(form, aus ? mitDeckkraft(r.onSurface, 0.04)
                         : mitDeckkraft(r.surfaceContainerHighest, r.dunkel ? 0.4 : 0.5));
    if (fokus || fehler) {
        p.setPen(QPen(fehler ? r.error : r.primary, fokus ? 1.6 : 1.0));
        p.drawPath(form);
    }

    if (m_icon)
        Icon::male(p, QRectF(12, (feldHoehe - 24) / 2.0, 24, 24), m_icon, aus ? mitDeckkraft(r.onSurface, 0.38) : r.onSurfaceVariant);

    // The label moves from the middle (16 px) to the top edge (12 px). A hint is drawn in the text row,
    // so while there is one the label stands above it, or the two would be drawn over each other.
    const qreal schwebe = m_zeile->placeholderText().isEmpty() ? m_schwebe : 1.0;
    QFont f = font();
    const qreal groesse = 16 - 4 * schwebe;
    f.setPixelSize(qRound(groesse));
    p.setFont(f);
    QColor labelFarbe = fehler ? r.error : (fokus ? r.primary : r.onSurfaceVariant);
    if (aus)
        labelFarbe = mitDeckkraft(r.onSurface, 0.38);
    p.setPen(labelFarbe);
    const qreal mitte = feldHoehe / 2.0;
    const qreal y = mitte + (16 - mitte) * schwebe;
    const int links = _textLinks();
    const QRectF labelFeld(links, y - 10, width() - links - 12, 20);
    p.drawText(labelFeld, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetrics(f).elidedText(m_label, Qt::ElideRight, int(labelFeld.width())));

    // The prefix belongs to the value: it appears with it, once the label has moved up.
    if (!m_praefix.isEmpty() && schwebe > 0.99) {
        p.setFont(m_zeile->font());
        p.setPen(aus ? mitDeckkraft(r.onSurface, 0.38) : r.onSurfaceVariant);
        p.drawText(QRectF(links, 24, _praefixBreite(), 24), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_praefix);
    }

    if (fehler) {
        const QFont klein = fehlerSchrift(font());
        p.setFont(klein);
        p.setPen(r.error);
        const int zeile = QFontMetrics(klein).lineSpacing();
        int y = feldHoehe + fehlerAbstand;
        for (const QString &t : _fehlerZeilen(width())) {
            p.drawText(QRectF(fehlerRand, y, width() - 2 * fehlerRand, zeile),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, t);
            y += zeile;
        }
    }
}

void TextFeld::setzeNotiz(const QString &notiz)
{
    m_notiz = notiz;
    _beschreibe();
}

void TextFeld::_beschreibe()
{
    const bool pflicht = m_label.endsWith(u" *"_s);
    m_zeile->setAccessibleName(pflicht ? m_label.chopped(2) : m_label);
    QString beschreibung;
    if (!m_fehler.isEmpty())
        beschreibung = u"Fehler: "_s + m_fehler;
    else
        beschreibung = QStringList{pflicht ? u"Pflichtfeld"_s : QString(), m_notiz}.join(u". "_s);
    if (beschreibung.startsWith(u". "_s))
        beschreibung.remove(0, 2);
    if (beschreibung.endsWith(u". "_s))
        beschreibung.chop(2);
    if (m_zeile->accessibleDescription() != beschreibung)
        m_zeile->setAccessibleDescription(beschreibung);
}
