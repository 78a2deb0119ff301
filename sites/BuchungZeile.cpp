#include "BuchungZeile.h"

#include "ElidierterText.h"
#include "Format.h"
#include "SymbolAnzeige.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

QString BuchungZeile::titelText(const Buchung &b, bool mitTeil)
{
    const int n = qAbs(b.menge);
    if (mitTeil)
        return u"%1 × %2 %3"_s.arg(n).arg(b.t_kuerzel, b.t_name);
    if (b.menge > 0)
        return u"%1 Stk. auf „%2“"_s.arg(n).arg(b.ba_name);
    return b.verbrauch ? u"%1 Stk. verbraucht"_s.arg(n) : u"%1 Stk. zurück ins Lager"_s.arg(n);
}

QString BuchungZeile::untertitelText(const Buchung &b, bool mitTeil)
{
    QStringList teile = {formatDatum(b.datum)};
    if (mitTeil)
        teile << (b.menge > 0 ? u"auf Baustelle gebucht"_s : b.verbrauch ? u"verbraucht"_s : u"zurück ins Lager"_s);
    if (!b.notiz.isEmpty())
        teile << b.notiz;
    return teile.join(u" · "_s);
}

BuchungZeile::BuchungZeile(const Buchung &buchung, bool mitTeil, QWidget *parent) : QWidget(parent)
{
    auto *zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 6, 0, 6);
    zeile->setSpacing(16);
    const bool hin = buchung.menge > 0;
    zeile->addWidget(new SymbolAnzeige(hin ? u"north_east"_s : u"south"_s, 22, [hin](const FarbRollen &r) {
        return hin ? r.primary : r.tertiary;
    }),
                     0, Qt::AlignVCenter);

    auto *texte = new QVBoxLayout;
    texte->setSpacing(1);
    m_titel = new ElidierterText(titelText(buchung, mitTeil));
    QFont f = m_titel->font();
    f.setPixelSize(14);
    m_titel->setFont(f);
    m_untertitel = new ElidierterText(untertitelText(buchung, mitTeil));
    m_untertitel->setProperty("stil", u"klein"_s);
    texte->addWidget(m_titel);
    texte->addWidget(m_untertitel);
    zeile->addLayout(texte, 1);
    setAccessibleName(m_titel->text() + u", "_s + m_untertitel->text());
}
