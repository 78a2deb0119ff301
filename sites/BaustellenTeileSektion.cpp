#include "BaustellenTeileSektion.h"

#include "BaustellenSymbole.h"
#include "Dialoge.h"
#include "Repo.h"
#include "SektionsKopf.h"
#include "SpaeteZeilen.h"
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
    auto *zeilen = new QVBoxLayout;
    zeilen->setSpacing(8);
    spalte->addLayout(zeilen);
    m_zeilen = new SpaeteZeilen(zeilen, this);
}

void BaustellenTeileSektion::zeige(const Baustelle &baustelle, const QList<BaustellenTeil> &teile)
{
    m_baustelleId = baustelle.id.value_or(0);
    m_allesZurueck->setVisible(!teile.isEmpty() && baustelle.aktiv());
    // Rows that show what they showed stay, so a reload after a write elsewhere builds none; the others
    // go once the current event is handled, as in leere().
    QHash<qint64, TeilAufBaustelleZeile *> bisher;
    for (QWidget *alt : m_zeilen->nimmZeilen()) {
        if (auto *zeile = qobject_cast<TeilAufBaustelleZeile *>(alt))
            bisher.insert(zeile->teilId(), zeile);
        else
            weg(alt);
    }
    if (teile.isEmpty()) {
        for (TeilAufBaustelleZeile *zeile : std::as_const(bisher))
            weg(zeile);
        m_zeilen->setze(1, [aktiv = baustelle.aktiv()](qsizetype) {
            auto *hinweis = hinweisZeile(aktiv ? u"Noch keine Teile gebucht. Nutze „Teile buchen“, um Material aus "
                                                 u"dem Lager hierher zu buchen."_s
                                               : u"Keine Teile mehr auf dieser Baustelle."_s);
            hinweis->setObjectName(u"TeileHinweis"_s);
            return hinweis;
        });
        return;
    }
    const bool ersteMal = bisher.isEmpty();
    auto vorrat = std::make_shared<QHash<qint64, TeilAufBaustelleZeile *>>(std::move(bisher));
    m_zeilen->setze(teile.size(), [baustelle, teile, vorrat](qsizetype i) -> QWidget * {
        const BaustellenTeil &t = teile[i];
        TeilAufBaustelleZeile *zeile = vorrat->take(t.teil.id.value_or(0));
        if (zeile && zeile->zeigt(baustelle, t))
            return zeile;
        weg(zeile);
        return new TeilAufBaustelleZeile(baustelle, t);
    });
    // A reload puts the rows it keeps back at once; only a first showing builds the far ones later.
    if (!ersteMal)
        m_zeilen->baueAlle();
    for (TeilAufBaustelleZeile *zeile : std::as_const(*vorrat))
        weg(zeile);
    vorrat->clear();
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
