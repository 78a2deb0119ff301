#include "PostenDialog.h"

#include "Format.h"
#include "Geld.h"
#include "TextFeld.h"
#include "Zahleingabe.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

QString PostenDialog::preisText(double preis)
{
    // At least two decimals, and all it carries up to four: an edited item keeps its price.
    try {
        return Geld::preisXml(Geld::Dezimal::aus(preis)).replace(u'.', u',');
    } catch (const std::exception &) {
        return QString::number(preis, 'f', 2).replace(u'.', u',');
    }
}

QString PostenDialog::mengeText(double menge)
{
    try {
        return Geld::mengeText(Geld::Dezimal::aus(menge));
    } catch (const std::exception &) {
        return formatMenge(menge);
    }
}

PostenDialog::PostenDialog(QWidget *kontext, const std::optional<AngebotPosten> &posten,
                           const std::optional<Leistung> &vorlage)
    : ZentrierterDialog(kontext, posten ? u"Position bearbeiten"_s : u"Position hinzufügen"_s, 480)
{
    setObjectName(u"PostenDialog"_s);
    m_bezeichnung = new TextFeld(u"Bezeichnung"_s);
    m_menge = new TextFeld(u"Menge"_s);
    m_einheit = new TextFeld(u"Einheit"_s);
    m_preis = new TextFeld(u"Einzelpreis (€)"_s);
    for (TextFeld *zahl : {m_menge, m_preis})
        zahl->zeile()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    if (posten) {
        m_bezeichnung->setText(posten->bezeichnung);
        m_menge->setText(mengeText(posten->menge));
        m_einheit->setText(posten->einheit);
        m_preis->setText(preisText(posten->einzelpreis));
    } else {
        m_bezeichnung->setText(vorlage ? vorlage->name : QString());
        m_menge->setText(u"1"_s);
        m_einheit->setText(vorlage ? vorlage->einheit : u"m²"_s);
        m_preis->setText(vorlage && vorlage->preis > 0 ? preisText(vorlage->preis) : QString());
    }
    inhalt()->addWidget(m_bezeichnung);
    auto *zeile = new QHBoxLayout;
    zeile->setSpacing(12);
    zeile->addWidget(m_menge, 1);
    zeile->addWidget(m_einheit, 1);
    inhalt()->addLayout(zeile);
    inhalt()->addWidget(m_preis);
    abbrechenKnopf();
    QPushButton *uebernehmen = aktionKnopf(u"Übernehmen"_s, false);
    uebernehmen->setObjectName(u"PostenUebernehmen"_s);
    // A quantity or price the field refuses keeps the dialog open with the reason under it; a negative
    // price is a discount and stays allowed.
    // Words typed instead of a number are refused too; only an empty field stands for 0.
    const auto keineZahl = [](const Zahleingabe::Zahl &z, const QString &fehler) {
        return z.keineZahl ? fehler : z.fehler;
    };
    connect(uebernehmen, &QPushButton::clicked, this, [this, keineZahl] {
        const QString mengeFehler =
            keineZahl(Zahleingabe::zahl(m_menge->text(), 4), u"Menge als Zahl angeben, z. B. 2,5"_s);
        const QString fehler =
            keineZahl(Zahleingabe::betrag(m_preis->text(), 4), u"Preis als Zahl angeben, z. B. 1.200,00"_s);
        m_menge->setzeFehler(mengeFehler);
        m_preis->setzeFehler(fehler);
        if (fehler.isEmpty() && mengeFehler.isEmpty())
            accept();
    });
    m_bezeichnung->zeile()->setFocus();
}

namespace {

// A number the money of a document cannot be reckoned in (beyond billions) is no number either.
double zahl(const QString &text)
{
    const std::optional<double> wert = Zahleingabe::wert(text);
    if (!wert)
        return 0;
    try {
        Geld::Dezimal::aus(*wert);
    } catch (const std::exception &) {
        return 0;
    }
    return *wert;
}

} // namespace

AngebotPosten PostenDialog::posten() const
{
    AngebotPosten p;
    p.bezeichnung = m_bezeichnung->text().trimmed();
    p.menge = zahl(m_menge->text());
    p.einheit = m_einheit->text().trimmed();
    p.einzelpreis = zahl(m_preis->text());
    return p;
}
