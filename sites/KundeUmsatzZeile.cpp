/*
 * Shows two amount cards side by side with equal stretch, each painting itself in colours chosen
 * by its Art. Bezahlt uses the primary container colours, Offen the error container colours, and
 * Ruhig a low surface with an outline.
 */
#include "KundeUmsatzZeile.h"

#include "Format.h"
#include "Thema.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

namespace {

class UmsatzKarte : public QWidget
{
public:
    enum class Art { Bezahlt, Offen, Ruhig };

    // The amount is formatted once here; the accessible name reads "label: amount".
    UmsatzKarte(const QString &label, double betrag, Art art) : m_label(label), m_betrag(formatEuro(betrag)), m_art(art)
    {
        setAccessibleName(label + u": "_s + m_betrag);
        // The card widens with the row and keeps the 76-pixel height of sizeHint.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QString betrag() const { return m_betrag; }

    QSize sizeHint() const override { return {160, 76}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const FarbRollen &r = Thema::i().rollen();
        QColor grund = r.surfaceContainerLow, label = r.onSurfaceVariant, betrag = r.onSurface;
        if (m_art == Art::Bezahlt) {
            grund = r.primaryContainer;
            label = betrag = r.onPrimaryContainer;
        } else if (m_art == Art::Offen) {
            grund = r.errorContainer;
            label = betrag = r.onErrorContainer;
        }
        QPainterPath form;
        // The shape sits half a pixel in on every side, so the 1-pixel outline of Ruhig falls
        // fully inside the widget.
        form.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        p.fillPath(form, grund);
        if (m_art == Art::Ruhig) {
            // The outline is drawn at half opacity in the dark theme and at 0.7 otherwise.
            p.setPen(QPen(mitDeckkraft(r.outlineVariant, r.dunkel ? 0.5 : 0.7), 1));
            p.drawPath(form);
        }
        QFont klein = font();
        klein.setPixelSize(12);
        QFont gross = font();
        gross.setPixelSize(19);
        gross.setWeight(QFont::Black);
        // 16 pixels of padding on each side; both texts are cut with an ellipsis to this width.
        const int breite = width() - 32;
        p.setFont(klein);
        p.setPen(label);
        p.drawText(QRect(16, 14, breite, 16), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QFontMetrics(klein).elidedText(m_label, Qt::ElideRight, breite));
        p.setFont(gross);
        p.setPen(betrag);
        p.drawText(QRect(16, 34, breite, 28), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QFontMetrics(gross).elidedText(m_betrag, Qt::ElideRight, breite));
    }

private:
    QString m_label;
    QString m_betrag;
    Art m_art;
};

} // namespace

KundeUmsatzZeile::KundeUmsatzZeile(double bezahlt, double offen, QWidget *parent) : QWidget(parent)
{
    auto *zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(12);
    auto *links = new UmsatzKarte(u"Umsatz (bezahlt)"_s, bezahlt, UmsatzKarte::Art::Bezahlt);
    links->setObjectName(u"umsatz_bezahlt"_s);
    // Only an amount above 0 turns the card to the error colours and changes its object name; 0 or
    // less stays Ruhig.
    auto *rechts = new UmsatzKarte(u"Offen"_s, offen, offen > 0 ? UmsatzKarte::Art::Offen : UmsatzKarte::Art::Ruhig);
    rechts->setObjectName(offen > 0 ? u"umsatz_offen_faellig"_s : u"umsatz_offen"_s);
    zeile->addWidget(links, 1);
    zeile->addWidget(rechts, 1);
}
