/*
 * Builds a row of a minus button, a centred number and a plus button that only reports presses.
 * Each press passes the value one below or one above the shown one to the signal geaendert, then
 * to the optional callback. The shown value changes only when the caller answers with setze(). The
 * buttons' enabled states and the number's colour are recomputed from the stored value and limit
 * in _aktualisiere.
 */
#include "MengenStepper.h"

#include "Icon.h"
#include "Knoepfe.h"
#include "Thema.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

MengenStepper::MengenStepper(int menge, int max, std::function<void(int)> onChanged, QWidget *parent)
    : QWidget(parent), m_onChanged(std::move(onChanged))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);
    m_minus = Knoepfe::icon(Icon::removeCircleOutline, u"Weniger"_s);
    m_plus = Knoepfe::icon(Icon::addCircleOutline, u"Mehr"_s);
    m_wert = new QLabel;
    m_wert->setFixedWidth(34);
    m_wert->setAlignment(Qt::AlignCenter);
    zeile->addWidget(m_minus);
    zeile->addWidget(m_wert);
    zeile->addWidget(m_plus);
    auto melde = [this](int neu) {
        emit geaendert(neu);
        if (m_onChanged)
            m_onChanged(neu);
    };
    // The new value is computed from m_menge at press time, so two presses before the caller calls
    // setze() both report the same number.
    connect(m_minus, &QToolButton::clicked, this, [this, melde] { melde(m_menge - 1); });
    connect(m_plus, &QToolButton::clicked, this, [this, melde] { melde(m_menge + 1); });
    setze(menge, max);
}

void MengenStepper::setze(int menge, int max)
{
    m_menge = menge;
    m_max = max;
    _aktualisiere();
}

void MengenStepper::_aktualisiere()
{
    // Zero is the floor and m_max the ceiling: with menge 0 and max 3, minus is off and plus on;
    // at 3, plus goes off.
    m_minus->setEnabled(m_menge >= 1);
    m_plus->setEnabled(m_menge < m_max);
    m_wert->setText(QString::number(m_menge));
    m_wert->setAccessibleName(u"Menge %1"_s.arg(m_menge));
    const FarbRollen &r = Thema::i().rollen();
    // The colour is written into the style sheet as a fixed value, so it does not follow the
    // palette by itself.
    m_wert->setStyleSheet(u"font-size: 16px; font-weight: 900; color: %1;"_s.arg(
        (m_menge >= 1 ? r.primary : r.onSurface).name()));
}

void MengenStepper::changeEvent(QEvent *ereignis)
{
    // On a palette change the style sheet is rebuilt so it takes the theme's current colour roles.
    if (ereignis->type() == QEvent::PaletteChange)
        _aktualisiere();
    QWidget::changeEvent(ereignis);
}
