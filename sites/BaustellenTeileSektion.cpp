#include "BaustellenTeileSektion.h"

#include "BaustellenSymbole.h"
#include "Dialoge.h"
#include "Repo.h"
#include "SektionsKopf.h"
#include "TeilAufBaustelleZeile.h"

#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

void weg(QWidget *w)
{
    if (!w)
        return;
    w->hide();
    w->deleteLater();
}

} // namespace

BaustellenTeileSektion::BaustellenTeileSektion(QWidget *parent) : QWidget(parent)
{
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(8);
    m_kopf = new SektionsKopf(u"Teile auf der Baustelle"_s);
    m_allesZurueck = m_kopf->knopf(BaustellenSymbole::zurueckgeben, u"Alles zurück"_s);
    m_allesZurueck->setObjectName(u"AllesZurueck"_s);
    connect(m_allesZurueck, &QPushButton::clicked, this, &BaustellenTeileSektion::_allesZurueck);
    spalte->addWidget(m_kopf);
    m_zeilen = new QVBoxLayout;
    m_zeilen->setSpacing(8);
    spalte->addLayout(m_zeilen);
}

void BaustellenTeileSektion::zeige(const Baustelle &baustelle, const QList<BaustellenTeil> &teile)
{
    m_baustelleId = baustelle.id.value_or(0);
    m_allesZurueck->setVisible(!teile.isEmpty() && baustelle.aktiv());
    // Rows that show what they showed stay, so a reload after a write elsewhere builds none; the others
    // go once the current event is handled, as in leere().
    QHash<qint64, TeilAufBaustelleZeile *> bisher;
    while (QLayoutItem *alt = m_zeilen->takeAt(0)) {
        if (auto *zeile = qobject_cast<TeilAufBaustelleZeile *>(alt->widget()))
            bisher.insert(zeile->teilId(), zeile);
        else
            weg(alt->widget());
        delete alt;
    }
    for (const BaustellenTeil &t : teile) {
        TeilAufBaustelleZeile *zeile = bisher.take(t.teil.id.value_or(0));
        if (!zeile || !zeile->zeigt(baustelle, t)) {
            weg(zeile);
            zeile = new TeilAufBaustelleZeile(baustelle, t);
        }
        m_zeilen->addWidget(zeile);
    }
    for (TeilAufBaustelleZeile *zeile : std::as_const(bisher))
        weg(zeile);
    if (teile.isEmpty()) {
        auto *hinweis = hinweisZeile(baustelle.aktiv() ? u"Noch keine Teile gebucht. Nutze „Teile buchen“, um Material aus "
                                                         u"dem Lager hierher zu buchen."_s
                                                       : u"Keine Teile mehr auf dieser Baustelle."_s);
        hinweis->setObjectName(u"TeileHinweis"_s);
        m_zeilen->addWidget(hinweis);
    }
}

void BaustellenTeileSektion::_allesZurueck()
{
    const qint64 id = m_baustelleId;
    bestaetigen(this, u"Alles zurückbuchen?"_s, u"Alle Teile dieser Baustelle werden zurück ins Lager gebucht."_s,
                u"Zurückbuchen"_s, [id](bool ja) {
                    if (!ja)
                        return;
                    try {
                        Repo::i().alleZurueckbuchen(id);
                    } catch (const std::exception &) {
                        // The page goes on showing the stored state.
                    }
                });
}
