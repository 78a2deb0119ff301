#include "TeilAufBaustelleZeile.h"

#include "BaustellenSymbole.h"
#include "Format.h"
#include "ElidierterText.h"
#include "Knoepfe.h"
#include "KuerzelChip.h"
#include "Navigation.h"
#include "TeilBild.h"
#include "TeilDetailScreen.h"
#include "ZurueckbuchenDialog.h"

#include <QStyle>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// As a row of picture, text and button would lay them out.
constexpr int links = 12, oben = 10, rechts = 8, unten = 10;
constexpr int abstand = 12, titelAbstand = 8, zeilenAbstand = 4, bildSeite = 48;

} // namespace

TeilAufBaustelleZeile::TeilAufBaustelleZeile(const Baustelle &baustelle, const BaustellenTeil &teil, QWidget *parent)
    : Karte(parent), m_teil(teil.teil), m_menge(teil.menge), m_aktiv(baustelle.aktiv())
{
    setzeKlickbar(true);
    setAccessibleName(teil.teil.kuerzel + u' ' + teil.teil.name + u", "_s + mengenText(teil));
    m_bild = new TeilBild(teil.teil, bildSeite, 12, this);
    m_chip = new KuerzelChip(teil.teil.kuerzel, false, this);
    m_name = new ElidierterText(teil.teil.name, this);
    QFont fett = m_name->font();
    fett.setPixelSize(15);
    fett.setWeight(QFont::DemiBold);
    m_name->setFont(fett);
    m_mengeText = new ElidierterText(mengenText(teil), this);
    m_mengeText->setProperty("stil", u"gedaempft"_s);

    const qint64 baustelleId = baustelle.id.value_or(0);
    if (baustelle.aktiv()) {
        m_zurueck = Knoepfe::icon(BaustellenSymbole::zurueckgeben, u"Zurück ins Lager"_s, this);
        m_zurueck->setObjectName(u"ZurueckInsLager"_s);
        m_zurueck->setAccessibleName(u"Zurück ins Lager: "_s + teil.teil.kuerzel + u' ' + teil.teil.name);
        connect(m_zurueck, &QToolButton::clicked, this, [this, baustelleId, teil] { zurueckbuchen(this, baustelleId, teil); });
    }
    const qint64 teilId = teil.teil.id.value_or(0);
    connect(this, &Karte::geklickt, this, [this, teilId] { oeffneSeite(this, new TeilDetailScreen(teilId)); });
}

QSize TeilAufBaustelleZeile::sizeHint() const
{
    // The children's sizes follow the style sheet, so they count once polished.
    const_cast<TeilAufBaustelleZeile *>(this)->ensurePolished();
    const int titel = qMax(m_chip->sizeHint().height(), m_name->sizeHint().height());
    int innen = qMax(bildSeite, titel + zeilenAbstand + m_mengeText->sizeHint().height());
    int breite = links + bildSeite + abstand + m_chip->sizeHint().width() + titelAbstand
                 + qMax(m_name->sizeHint().width(), m_mengeText->sizeHint().width()) + rechts;
    if (m_zurueck) {
        innen = qMax(innen, m_zurueck->sizeHint().height());
        breite += abstand + m_zurueck->sizeHint().width();
    }
    return {breite, oben + innen + unten};
}

QSize TeilAufBaustelleZeile::minimumSizeHint() const
{
    const_cast<TeilAufBaustelleZeile *>(this)->ensurePolished();
    int breite = links + bildSeite + abstand + m_chip->minimumSizeHint().width() + titelAbstand
                 + qMax(m_name->minimumSizeHint().width(), m_mengeText->minimumSizeHint().width()) + rechts;
    if (m_zurueck)
        breite += abstand + m_zurueck->sizeHint().width();
    return {breite, sizeHint().height()};
}

void TeilAufBaustelleZeile::resizeEvent(QResizeEvent *ereignis)
{
    Karte::resizeEvent(ereignis);
    _ordne();
}

void TeilAufBaustelleZeile::_ordne()
{
    const QRect innen = rect().adjusted(links, oben, -rechts, -unten);
    const auto setze = [this](QWidget *w, const QRect &feld) {
        w->setGeometry(QStyle::visualRect(layoutDirection(), rect(), feld));
    };
    const auto mitte = [&innen](int hoehe) { return innen.top() + (innen.height() - hoehe) / 2; };
    setze(m_bild, QRect(innen.left(), mitte(bildSeite), bildSeite, bildSeite));
    int rechtsFrei = innen.right() + 1;
    if (m_zurueck) {
        const QSize knopf = m_zurueck->sizeHint();
        rechtsFrei -= knopf.width();
        setze(m_zurueck, QRect(rechtsFrei, mitte(knopf.height()), knopf.width(), knopf.height()));
        rechtsFrei -= abstand;
    }
    const int textLinks = innen.left() + bildSeite + abstand;
    const int textBreite = qMax(0, rechtsFrei - textLinks);

    // The title line and the quantity below it, the room they leave shared out above, between and below
    // them as a column of fixed lines shares it.
    const QSize chip = m_chip->sizeHint();
    const int nameHoehe = m_name->sizeHint().height();
    const int titel = qMax(chip.height(), nameHoehe);
    const int mengeHoehe = m_mengeText->sizeHint().height();
    const int frei = qMax(0, innen.height() - (titel + zeilenAbstand + mengeHoehe)) / 3;
    const int y = innen.top() + frei;
    const int chipBreite = qBound(qMin(m_chip->minimumSizeHint().width(), textBreite), chip.width(),
                                  qMax(0, textBreite - titelAbstand - m_name->minimumSizeHint().width()));
    setze(m_chip, QRect(textLinks, y + (titel - chip.height()) / 2, chipBreite, chip.height()));
    const int nameLinks = textLinks + chipBreite + titelAbstand;
    setze(m_name, QRect(nameLinks, y, qMax(0, textLinks + textBreite - nameLinks), nameHoehe));
    setze(m_mengeText, QRect(textLinks, y + titel + zeilenAbstand + frei, textBreite, mengeHoehe));
}

bool TeilAufBaustelleZeile::zeigt(const Baustelle &baustelle, const BaustellenTeil &teil) const
{
    return m_teil == teil.teil && m_menge == teil.menge && m_aktiv == baustelle.aktiv();
}

QString TeilAufBaustelleZeile::mengenText(const BaustellenTeil &teil)
{
    QString text = u"%1 %2 auf der Baustelle"_s.arg(teil.menge).arg(teil.teil.einheit);
    if (teil.teil.verbrauch)
        text += u" · "_s + formatEuro(teil.menge * teil.teil.preisBaustelle());
    return text;
}
