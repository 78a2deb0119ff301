#include "PostenDialog.h"

#include "Format.h"
#include "TextFeld.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

QString PostenDialog::preisText(double preis) { return QString::number(preis, 'f', 2).replace(u'.', u','); }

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
        m_menge->setText(formatMenge(posten->menge));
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
    aktionKnopf(u"Übernehmen"_s)->setObjectName(u"PostenUebernehmen"_s);
    m_bezeichnung->zeile()->setFocus();
}

AngebotPosten PostenDialog::posten() const
{
    AngebotPosten p;
    p.bezeichnung = m_bezeichnung->text().trimmed();
    p.menge = parseBetrag(m_menge->text().trimmed()).value_or(0);
    p.einheit = m_einheit->text().trimmed();
    p.einzelpreis = parseBetrag(m_preis->text().trimmed()).value_or(0);
    return p;
}
