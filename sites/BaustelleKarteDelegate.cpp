#include "BaustelleKarteDelegate.h"

#include "BaustellenModell.h"
#include "Format.h"
#include "Icon.h"
#include "InfoChip.h"
#include "Thema.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int aussenX = 16;
constexpr int aussenY = 4;
constexpr int innen = 16;
constexpr int innenY = 12;
constexpr int avatar = 40;
constexpr int chipAbstand = 6;
constexpr int mindestHoehe = 72;
// On a wide window the cards keep a readable width and stand in the middle.
constexpr int hoechstBreite = 840;

int kartenBreite(int breite) { return qMin(breite - 2 * aussenX, hoechstBreite); }

QFont mitGroesse(QFont f, int pixel, QFont::Weight gewicht = QFont::Normal)
{
    f.setPixelSize(pixel);
    f.setWeight(gewicht);
    return f;
}

QString untertitel(const BaustelleInfo &b)
{
    QStringList teile;
    if (!b.baustelle.adresse.isEmpty())
        teile << b.baustelle.adresse;
    if (b.kunde_name)
        teile << *b.kunde_name;
    return teile.join(u" · "_s);
}

struct Chip
{
    char32_t icon;
    QString text;
    bool warnen;
};

QList<Chip> chips(const BaustelleInfo &b)
{
    QList<Chip> c;
    if (b.std > 0)
        c.append({Icon::schedule, formatStunden(b.std), false});
    if (b.offen > 0)
        c.append({Icon::euro, formatEuro(b.offen) + u" offen"_s, true});
    return c;
}

// The badge as MengenBadge draws it: the number in a pill, the label below, at the end edge.
struct Badge
{
    QFont zahl, label;
    QString text, unten;
    qreal pilleBreite, pilleHoehe, breite, hoehe;

    Badge(const QFont &basis, int menge, const QString &beschriftung)
        : zahl(mitGroesse(basis, 15, QFont::ExtraBold)), label(mitGroesse(basis, 11)), text(QString::number(menge)),
          unten(beschriftung)
    {
        const QFontMetricsF z(zahl), l(label);
        pilleBreite = z.horizontalAdvance(text) + 20;
        pilleHoehe = z.height() + 6;
        breite = qMax(pilleBreite, l.horizontalAdvance(unten));
        hoehe = pilleHoehe + 2 + l.height();
    }

    void male(QPainter &p, const QRectF &feld, const FarbRollen &r) const
    {
        const QRectF pille(feld.right() - pilleBreite, feld.top(), pilleBreite, pilleHoehe);
        p.setPen(Qt::NoPen);
        p.setBrush(r.tertiaryContainer);
        p.drawRoundedRect(pille, pilleHoehe / 2, pilleHoehe / 2);
        p.setFont(zahl);
        p.setPen(r.onTertiaryContainer);
        p.drawText(pille, Qt::AlignCenter, text);
        p.setFont(label);
        p.setPen(r.onSurfaceVariant);
        p.drawText(QRectF(feld.left(), pille.bottom() + 2, feld.width(), feld.height() - pilleHoehe - 2),
                   Qt::AlignRight | Qt::AlignTop, unten);
    }
};

} // namespace

struct BaustelleKarteDelegate::Masse
{
    QFont titel, unter;
    QString untertitel;
    QList<Chip> chips;
    int textBreite = 0;
    int unterZeilen = 0;
    int chipZeilen = 0;
    int textHoehe = 0;
    int hoehe = 0;
};

BaustelleKarteDelegate::BaustelleKarteDelegate(QAbstractItemView *liste) : QStyledItemDelegate(liste), m_liste(liste) {}

BaustelleKarteDelegate::Masse BaustelleKarteDelegate::_masse(const QFont &basis, int breite, const BaustelleInfo &b) const
{
    Masse m;
    m.titel = mitGroesse(basis, 16, QFont::DemiBold);
    m.unter = mitGroesse(basis, 14);
    m.untertitel = untertitel(b);
    m.chips = chips(b);
    const Badge badge(basis, b.teile, u"Teile"_s);
    m.textBreite = qMax(40, kartenBreite(breite) - 2 * innen - avatar - innen - int(badge.breite) - innen);
    const QFontMetrics unter(m.unter);
    if (!m.untertitel.isEmpty())
        m.unterZeilen = unter.horizontalAdvance(m.untertitel) > m.textBreite ? 2 : 1;
    if (!m.chips.isEmpty()) {
        qreal x = 0;
        m.chipZeilen = 1;
        for (const Chip &c : m.chips) {
            const qreal w = InfoChip::groesse(basis, c.text).width();
            if (x > 0 && x + w > m.textBreite) {
                ++m.chipZeilen;
                x = 0;
            }
            x += w + chipAbstand;
        }
    }
    int h = innenY + QFontMetrics(m.titel).height();
    if (m.unterZeilen)
        h += 2 + m.unterZeilen * unter.lineSpacing();
    if (m.chipZeilen)
        h += 6 + m.chipZeilen * 20 + (m.chipZeilen - 1) * 4;
    m.textHoehe = h - innenY;
    m.hoehe = qMax(h + innenY, qMax(mindestHoehe, int(badge.hoehe) + 2 * innenY));
    return m;
}

QSize BaustelleKarteDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *modell = qobject_cast<const BaustellenModell *>(index.model());
    if (!modell)
        return QStyledItemDelegate::sizeHint(option, index);
    const int breite = m_liste->viewport()->width();
    return {breite, _masse(option.font, breite, modell->info(index.row())).hoehe + 2 * aussenY};
}

void BaustelleKarteDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *modell = qobject_cast<const BaustellenModell *>(index.model());
    if (!modell)
        return;
    const BaustelleInfo &b = modell->info(index.row());
    const FarbRollen &r = Thema::i().rollen();
    const Masse m = _masse(option.font, option.rect.width(), b);

    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const int breite = kartenBreite(option.rect.width());
    const QRectF karte = QRectF(option.rect.left() + (option.rect.width() - breite) / 2, option.rect.top() + aussenY, breite,
                                option.rect.height() - 2 * aussenY)
                             .adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath form;
    form.addRoundedRect(karte, 16, 16);
    p->fillPath(form, r.surfaceContainerLow);
    if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus))
        p->fillPath(form, mitDeckkraft(r.onSurface, 0.08));
    p->setPen(QPen(mitDeckkraft(r.outlineVariant, r.dunkel ? 0.5 : 0.7), 1));
    p->drawPath(form);

    // Avatar: a worker on an active site, a check mark on a closed one.
    const QRectF kreis(karte.left() + innen, karte.center().y() - avatar / 2.0, avatar, avatar);
    const bool aktiv = b.baustelle.aktiv();
    p->setPen(Qt::NoPen);
    p->setBrush(aktiv ? r.primaryContainer : r.surfaceContainerHighest);
    p->drawEllipse(kreis);
    Icon::male(*p, kreis.adjusted(9, 9, -9, -9), aktiv ? Icon::engineering : Icon::check,
               aktiv ? r.onPrimaryContainer : r.onSurfaceVariant);

    const Badge badge(option.font, b.teile, u"Teile"_s);
    badge.male(*p, QRectF(karte.right() - innen - badge.breite, karte.center().y() - badge.hoehe / 2, badge.breite,
                          badge.hoehe),
               r);

    // The text block is centred in the card.
    const QFontMetricsF titelMass(m.titel), unterMass(m.unter);
    const qreal x = kreis.right() + innen;
    qreal y = karte.top() + (karte.height() - m.textHoehe) / 2;
    p->setFont(m.titel);
    p->setPen(r.onSurface);
    p->drawText(QRectF(x, y, m.textBreite, titelMass.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                titelMass.elidedText(b.baustelle.name, Qt::ElideRight, m.textBreite));
    y += titelMass.height();

    if (m.unterZeilen) {
        y += 2;
        p->setFont(m.unter);
        p->setPen(r.onSurfaceVariant);
        QTextLayout satz(m.untertitel, m.unter);
        QTextOption umbruch;
        umbruch.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        satz.setTextOption(umbruch);
        satz.beginLayout();
        QTextLine erste = satz.createLine();
        erste.setLineWidth(m.textBreite);
        satz.endLayout();
        QString zeile1 = m.untertitel.mid(erste.textStart(), erste.textLength());
        QString rest = m.untertitel.mid(erste.textStart() + erste.textLength());
        if (m.unterZeilen == 1) {
            zeile1 = m.untertitel;
            rest.clear();
        }
        p->drawText(QRectF(x, y, m.textBreite, unterMass.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    unterMass.elidedText(zeile1.trimmed(), Qt::ElideRight, m.textBreite));
        y += unterMass.lineSpacing();
        if (!rest.isEmpty()) {
            p->drawText(QRectF(x, y, m.textBreite, unterMass.lineSpacing()),
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        unterMass.elidedText(rest.trimmed(), Qt::ElideRight, m.textBreite));
            y += unterMass.lineSpacing();
        }
    }

    if (m.chipZeilen) {
        y += 6;
        qreal cx = x;
        for (const Chip &c : m.chips) {
            const qreal w = InfoChip::groesse(option.font, c.text).width();
            if (cx > x && cx + w > x + m.textBreite) {
                cx = x;
                y += 24;
            }
            InfoChip::male(*p, QPointF(cx, y), r, c.icon, c.text, c.warnen);
            cx += w + chipAbstand;
        }
    }
    p->restore();
}
