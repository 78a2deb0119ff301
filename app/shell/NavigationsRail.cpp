/*
 * Builds the side rail: a header with the firm logo and firm name, then one NavEintrag per tab,
 * grouped like the bottom bar so that button ids are tab indices. The name comes through
 * repoBuilder and falls back to a default when empty. setzeErweitert switches every item's form,
 * shows the name only when extended, refits the header margins and fixes the rail's width. The
 * constructor calls it once, so the rail starts collapsed.
 */
#include "NavigationsRail.h"

#include "ElidierterText.h"
#include "FirmenLogo.h"
#include "NavEintrag.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "Thema.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
// 80 equals the width hint of a collapsed-rail item; 190 is the floor of the extended width.
constexpr int schmal = 80;
constexpr int breitMindestens = 190;
} // namespace

NavigationsRail::NavigationsRail(const QList<HauptTab> &tabs, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"navigationsRail"_s);

    m_logo = new FirmenLogo(34, 9);

    m_name = new ElidierterText;
    m_name->setObjectName(u"firmenName"_s);
    QFont f = m_name->font();
    f.setPixelSize(15);
    f.setWeight(QFont::Black);
    m_name->setFont(f);
    m_name->setzeFarbe([](const FarbRollen &r) { return r.primary; });
    m_nameLader = repoBuilder([] { return Repo::i().firma().firma_name; }, m_name, [this](const QString &name) {
        m_name->setzeText(name.isEmpty() ? u"Meine Firma"_s : name);
    });

    auto *kopf = new QHBoxLayout;
    kopf->setContentsMargins(0, 0, 0, 0);
    kopf->setSpacing(10);
    kopf->addWidget(m_logo);
    kopf->addWidget(m_nameLader, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 16);
    layout->setSpacing(4);
    auto *kopfRahmen = new QWidget;
    kopfRahmen->setLayout(kopf);
    kopfRahmen->setObjectName(u"railKopf"_s);
    layout->addWidget(kopfRahmen);
    layout->addSpacing(20);
    for (int i = 0; i < tabs.size(); ++i) {
        auto *eintrag = new NavEintrag(tabs[i].label, tabs[i].symbol);
        m_gruppe.addButton(eintrag, i);
        m_eintraege << eintrag;
        layout->addWidget(eintrag);
    }
    layout->addStretch(1);
    connect(&m_gruppe, &QButtonGroup::idClicked, this, &NavigationsRail::gewaehlt);
    setzeErweitert(false);
}

// Collapsed, the name is hidden, so none is reported.
QString NavigationsRail::firmenName() const { return m_erweitert ? m_name->text() : QString(); }

void NavigationsRail::setzeErweitert(bool erweitert)
{
    m_erweitert = erweitert;
    // Extended, the width is the widest item hint, but at least 190: hints of 160 and 170 give
    // 190, and an item of 230 gives 230.
    int breite = schmal;
    for (NavEintrag *e : std::as_const(m_eintraege)) {
        e->setzeForm(erweitert ? NavEintrag::Form::RailErweitert : NavEintrag::Form::Rail);
        if (erweitert)
            breite = std::max(breite, e->sizeHint().width());
    }
    if (erweitert)
        breite = std::max(breite, breitMindestens);
    m_nameLader->setVisible(erweitert);
    // The header layout is reached through the logo's parent, the header widget that holds it.
    auto *kopf = qobject_cast<QHBoxLayout *>(m_logo->parentWidget()->layout());
    // Collapsed, the logo sits centred over the icons; extended, it starts the row at the items' inset.
    kopf->setContentsMargins(erweitert ? 24 : (schmal - 34) / 2, 0, erweitert ? 16 : (schmal - 34) / 2, 0);
    // A fixed width keeps the frame's row layout from stretching or squeezing the rail.
    setFixedWidth(breite);
}

void NavigationsRail::setzeAuswahl(int index)
{
    if (QAbstractButton *b = m_gruppe.button(index))
        b->setChecked(true);
}

void NavigationsRail::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The rail's background is the lower container tone, drawn over its whole area.
    p.fillRect(rect(), Thema::i().rollen().surfaceContainerLow);
}
