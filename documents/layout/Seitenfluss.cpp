#include "Seitenfluss.h"

#include "Fehler.h"
#include "Satz.h"

#include <QPainter>
#include <algorithm>
#include <deque>

using namespace Qt::Literals::StringLiterals;

Seitenfluss::Seitenfluss(const Satz &satz, QSizeF seite, QMarginsF raender, Fuss fuss)
    : m_satz(satz), m_seite(seite), m_raender(raender), m_fuss(std::move(fuss))
{
}

void Seitenfluss::setze(const QList<BlockPtr> &inhalt, const Fortschritt &fortschritt)
{
    const qreal w = breite();
    // Room for the widest footer a document can get, whatever its page count.
    const qreal fuss = m_fuss ? m_fuss(9999, 9999)->hoehe(m_satz, w) : 0;
    m_inhaltHoehe = m_seite.height() - m_raender.top() - m_raender.bottom() - fuss;
    if (m_inhaltHoehe <= 0)
        throw Fehler(u"Die Fußzeile ist höher als die Seite."_s);

    m_seiten = {{}};
    std::deque<BlockPtr> offen(inhalt.begin(), inhalt.end());
    qsizetype gesamt = 0;
    qsizetype gesetzt = 0;
    if (fortschritt)
        for (const BlockPtr &b : inhalt)
            gesamt += b->umfang();
    qreal y = 0;
    bool fortsetzung = false;
    while (!offen.empty()) {
        const BlockPtr b = offen.front();
        offen.pop_front();
        // A space is not carried to the top of the next page.
        if (fortsetzung && m_seiten.last().isEmpty() && dynamic_cast<const Abstand *>(b.get()))
            continue;
        const Teilung t = b->teile(m_satz, w, m_inhaltHoehe - y, m_inhaltHoehe);
        if (t.kopf) {
            m_seiten.last() << Platz{y, t.kopf};
            y += t.kopf->hoehe(m_satz, w);
            if (fortschritt)
                gesetzt += t.kopf->umfang();
        }
        if (!t.rest) {
            // Nothing of it fits and nothing is left: a space at the foot of the page, which ends the page
            // there so that what follows keeps its distance.
            if (t.kopf || m_seiten.last().isEmpty())
                continue;
        } else {
            if (!t.kopf && m_seiten.last().isEmpty())
                throw Fehler(u"Ein Element des Dokuments ist höher als eine Seite."_s);
            offen.push_front(t.rest);
        }
        // A heading left last on the page goes over with what it heads.
        while (!t.kopf && m_seiten.last().size() > 1 && m_seiten.last().last().block->haeltZumNaechsten())
            offen.push_front(m_seiten.last().takeLast().block);
        m_seiten << QList<Platz>{};
        y = 0;
        fortsetzung = true;
        if (fortschritt && gesamt > 0)
            fortschritt(std::min(1.0, double(gesetzt) / gesamt));
    }
}

void Seitenfluss::zeichne(QPainter &p, const std::function<void()> &neueSeite, const Fortschritt &fortschritt) const
{
    const qreal w = breite();
    const int n = seiten();
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            neueSeite();
        for (const Platz &pl : m_seiten[i])
            pl.block->zeichne(m_satz, p, QPointF(m_raender.left(), m_raender.top() + pl.y), w);
        if (m_fuss) {
            const BlockPtr f = m_fuss(i + 1, n);
            const qreal h = f->hoehe(m_satz, w);
            f->zeichne(m_satz, p, QPointF(m_raender.left(), m_seite.height() - m_raender.bottom() - h), w);
        }
        if (fortschritt)
            fortschritt(double(i + 1) / n);
    }
}
