/*
 * Keeps a widget's layout content in a centred column by adjusting only its left and right
 * margins. An event filter on the carrier widget recomputes them on each resize. The filter object
 * is parented to the carrier, so it lives exactly as long as the carrier.
 */
#include "Mittelspalte.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

namespace {

class Mittelspalte : public QObject
{
public:
    Mittelspalte(QWidget *traeger, int breite, int rand) : QObject(traeger), m_breite(breite), m_rand(rand)
    {
        traeger->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (ereignis->type() == QEvent::Resize) {
            auto *w = static_cast<QWidget *>(objekt);
            if (QLayout *l = w->layout()) {
                const QMargins alt = l->contentsMargins();
                // Half the width beyond the column, but never less than the minimum: at 1000 px
                // width with 760 and 16 that is 120 px a side; at 500 px the result is negative
                // and 16 is used.
                const int seite = qMax(m_rand, (w->width() - m_breite) / 2);
                // Margins are only set when they differ, so a resize that keeps them causes no
                // extra layout update.
                if (alt.left() != seite || alt.right() != seite)
                    l->setContentsMargins(seite, alt.top(), seite, alt.bottom());
            }
        }
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    int m_breite;
    int m_rand;
};

} // namespace

void haltMittig(QWidget *traeger, int breite, int rand) { new Mittelspalte(traeger, breite, rand); }
