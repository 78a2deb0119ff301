#include "FarbKreisAuswahl.h"

#include "Bedienzugang.h"
#include "Thema.h"
#include "Zustand.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int durchmesser = 52;
constexpr int abstand = 14;

class FarbKreis : public QAbstractButton
{
public:
    FarbKreis(const QString &name, quint32 seed, QWidget *parent) : QAbstractButton(parent), m_seed(seed)
    {
        setText(name);
        setToolTip(name);
        setCheckable(true);
        Zugang::alsEinzelwahl(this);
        setFixedSize(durchmesser, durchmesser);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

    quint32 seed() const { return m_seed; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The focus ring runs outside the selection ring, so a focused choice still shows it is chosen.
        const QRectF kreis = QRectF(rect()).adjusted(5.5, 5.5, -5.5, -5.5);
        p.setPen(isChecked() ? QPen(Thema::i().rollen().onSurface, 3) : Qt::NoPen);
        p.setBrush(QColor::fromRgba(m_seed));
        p.drawEllipse(kreis);
        if (isChecked()) {
            QPainterPath haken;
            haken.moveTo(width() * 0.30, height() * 0.52);
            haken.lineTo(width() * 0.44, height() * 0.66);
            haken.lineTo(width() * 0.71, height() * 0.38);
            p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(haken);
        }
        if (tastaturFokus(this)) {
            p.setPen(QPen(Thema::i().rollen().primary, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
    }

private:
    quint32 m_seed;
};

} // namespace

FarbKreisAuswahl::FarbKreisAuswahl(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("farbKreise"));
    QSizePolicy politik(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politik.setHeightForWidth(true);
    setSizePolicy(politik);
    for (const Farbschema &schema : farbschemata()) {
        auto *kreis = new FarbKreis(schema.name, quint32(schema.seed), this);
        const quint32 wert = quint32(schema.seed);
        connect(kreis, &QAbstractButton::clicked, this, [this, wert] {
            setzeAktuell(m_aktuell); // the ring follows the theme, not the tap itself
            emit gewaehlt(wert);
        });
        kreis->installEventFilter(this);
        m_kreise << kreis;
    }
    _setzeStopp(m_kreise.value(0));
}

void FarbKreisAuswahl::_setzeStopp(QAbstractButton *kreis)
{
    for (QAbstractButton *b : std::as_const(m_kreise))
        b->setFocusPolicy(b == kreis ? Qt::StrongFocus : Qt::ClickFocus);
}

bool FarbKreisAuswahl::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objekt, ereignis);
    const qsizetype hier = m_kreise.indexOf(static_cast<QAbstractButton *>(objekt));
    qsizetype ziel = -1;
    switch (static_cast<QKeyEvent *>(ereignis)->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        ziel = hier - 1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        ziel = hier + 1;
        break;
    case Qt::Key_Home:
        ziel = 0;
        break;
    case Qt::Key_End:
        ziel = m_kreise.size() - 1;
        break;
    default:
        return QWidget::eventFilter(objekt, ereignis);
    }
    if (hier >= 0 && ziel >= 0 && ziel < m_kreise.size()) {
        _setzeStopp(m_kreise[ziel]);
        m_kreise[ziel]->setFocus(Qt::TabFocusReason);
    }
    return true;
}

void FarbKreisAuswahl::setzeAktuell(quint32 seed)
{
    m_aktuell = seed;
    QAbstractButton *gewaehlt = nullptr;
    for (QAbstractButton *b : std::as_const(m_kreise)) {
        b->setChecked(static_cast<FarbKreis *>(b)->seed() == seed);
        if (b->isChecked())
            gewaehlt = b;
    }
    // Tab comes back to the chosen colour, unless the keyboard is among the circles just now.
    const bool drin = std::any_of(m_kreise.cbegin(), m_kreise.cend(), [](const QAbstractButton *b) { return b->hasFocus(); });
    if (gewaehlt && !drin)
        _setzeStopp(gewaehlt);
}

int FarbKreisAuswahl::_proZeile(int breite) const
{
    return std::max(1, (breite + abstand) / (durchmesser + abstand));
}

int FarbKreisAuswahl::heightForWidth(int breite) const
{
    const int n = static_cast<int>(m_kreise.size());
    const int zeilen = (n + _proZeile(breite) - 1) / _proZeile(breite);
    return zeilen * durchmesser + (zeilen - 1) * abstand;
}

QSize FarbKreisAuswahl::sizeHint() const
{
    const int breite = 5 * durchmesser + 4 * abstand;
    return {breite, heightForWidth(breite)};
}

void FarbKreisAuswahl::resizeEvent(QResizeEvent *)
{
    const int n = static_cast<int>(m_kreise.size());
    const int proZeile = _proZeile(width());
    for (int i = 0; i < n; ++i) {
        const int zeile = i / proZeile;
        const int inZeile = std::min(proZeile, n - zeile * proZeile);
        const int zeilenBreite = inZeile * durchmesser + (inZeile - 1) * abstand;
        const int x = (width() - zeilenBreite) / 2 + (i % proZeile) * (durchmesser + abstand);
        m_kreise[i]->move(x, zeile * (durchmesser + abstand));
    }
}
