#include "Absatz.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace {
// Wide enough for any text ungebrochen, in device units.
constexpr qreal unbegrenzt = 1e7;
} // namespace

struct Absatz::Daten
{
    QList<Lauf> laeufe;
    Qt::Alignment ausrichtung;
    int hoechstensZeilen = 0;

    // Built on first use, when the document's fonts are known. Text in one style without a link needs
    // no formats: its font is the layout's, its colour the painter's.
    mutable QString text;
    mutable QList<QTextLayout::FormatRange> formate;
    mutable QFont grundFont;
    mutable QColor farbe;
    mutable bool vorbereitet = false;

    // The text laid out ungebrochen when its natural width is asked for; it serves every width it fits in.
    mutable std::shared_ptr<QTextLayout> ungebrochen;
    mutable qreal natuerlich = -1;

    // The layout for the last width asked for, in device units; each line's top and height in points and
    // its shift in device units where the ungebrochen layout stands in for an aligned one.
    mutable std::shared_ptr<QTextLayout> layout;
    mutable qreal breite = -1;
    mutable QList<qreal> oben;
    mutable QList<qreal> hoehen;
    mutable QList<qreal> versatz;

    void bereite(const Satz &satz) const;
    void setze(const Satz &satz, qreal breitePt) const;
    std::shared_ptr<QTextLayout> neuesLayout(const Satz &satz, qreal breiteGeraet, Qt::Alignment a,
                                             const QString &inhalt) const;
    // Whether the ungebrochen layout holds the text at that width as a layout of that width would.
    bool passtUngebrochen(qreal breiteGeraet) const;
    // The text cut after the last line allowed, its rest in that line ending in "…".
    QString gekuerzt(const Satz &satz, const QTextLayout &voll, qreal breiteGeraet) const;
};

void Absatz::Daten::bereite(const Satz &satz) const
{
    if (vorbereitet)
        return;
    const bool einfach = laeufe.size() == 1 && laeufe.first().link.isEmpty();
    int pos = 0;
    for (const Lauf &l : laeufe) {
        QString t = l.text;
        t.replace(u'\n', QChar::LineSeparator);
        text += t;
        if (!einfach) {
            QTextCharFormat f;
            f.setFont(satz.font(l.schrift));
            f.setForeground(l.schrift.farbe);
            if (!l.link.isEmpty()) {
                f.setAnchor(true);
                f.setAnchorHref(l.link);
            }
            formate.append({pos, int(t.size()), f});
        }
        pos += t.size();
    }
    const Schrift erste = laeufe.isEmpty() ? Schrift{} : laeufe.first().schrift;
    grundFont = satz.font(erste);
    farbe = erste.farbe;
    vorbereitet = true;
}

std::shared_ptr<QTextLayout> Absatz::Daten::neuesLayout(const Satz &satz, qreal breiteGeraet, Qt::Alignment a,
                                                        const QString &inhalt) const
{
    satz.zaehleLayout();
    auto l = std::make_shared<QTextLayout>(inhalt, grundFont, satz.geraet());
    QTextOption opt(a);
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    opt.setUseDesignMetrics(true);
    l->setTextOption(opt);
    // The shaped glyphs stay for drawing; without them every line is shaped once more when it is drawn.
    l->setCacheEnabled(true);
    if (!formate.isEmpty()) {
        QList<QTextLayout::FormatRange> f;
        for (QTextLayout::FormatRange r : formate) {
            r.length = std::min<int>(r.length, int(inhalt.size()) - r.start);
            if (r.length > 0)
                f << r;
        }
        l->setFormats(f);
    }
    l->beginLayout();
    qreal y = 0;
    for (;;) {
        QTextLine zeile = l->createLine();
        if (!zeile.isValid())
            break;
        zeile.setLineWidth(breiteGeraet);
        zeile.setPosition(QPointF(0, y));
        y += zeile.height();
    }
    l->endLayout();
    return l;
}

bool Absatz::Daten::passtUngebrochen(qreal breiteGeraet) const
{
    if (!ungebrochen || (hoechstensZeilen > 0 && ungebrochen->lineCount() > hoechstensZeilen))
        return false;
    for (int i = 0; i < ungebrochen->lineCount(); ++i)
        if (ungebrochen->lineAt(i).naturalTextWidth() > breiteGeraet)
            return false;
    return true;
}

void Absatz::Daten::setze(const Satz &satz, qreal breitePt) const
{
    bereite(satz);
    if (layout && std::abs(breite - breitePt) < 0.0001)
        return;
    breite = breitePt;
    const qreal geraet = breitePt * satz.skala();
    versatz.clear();
    if (passtUngebrochen(geraet)) {
        // Every line fits as it stands: the lines are those a layout of this width makes, only aligned
        // here instead of by the layout.
        layout = ungebrochen;
        const Qt::Alignment h = ausrichtung & Qt::AlignHorizontal_Mask;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const qreal frei = geraet - layout->lineAt(i).naturalTextWidth();
            versatz << ((h & Qt::AlignRight) ? frei : (h & Qt::AlignHCenter) ? frei / 2 : 0);
        }
    } else {
        // The text wraps at this width: the unbroken lines are of no more use.
        ungebrochen.reset();
        layout = neuesLayout(satz, geraet, ausrichtung, text);
        if (hoechstensZeilen > 0 && layout->lineCount() > hoechstensZeilen)
            layout = neuesLayout(satz, geraet, ausrichtung, gekuerzt(satz, *layout, geraet));
        versatz.fill(0, layout->lineCount());
    }
    oben.clear();
    hoehen.clear();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine z = layout->lineAt(i);
        oben << z.y() / satz.skala();
        hoehen << z.height() / satz.skala();
    }
}

QString Absatz::Daten::gekuerzt(const Satz &satz, const QTextLayout &voll, qreal breiteGeraet) const
{
    const int anfang = voll.lineAt(hoechstensZeilen - 1).textStart();
    QString rest = text.mid(anfang);
    rest.replace(QChar::LineSeparator, u' ');
    // A little room, so the shortened line does not wrap again at exactly this width.
    const QFontMetricsF masse(grundFont, satz.geraet());
    return text.left(anfang) + masse.elidedText(rest, Qt::ElideRight, breiteGeraet * 0.98);
}

Absatz::Absatz(QList<Lauf> laeufe, Qt::Alignment ausrichtung, int hoechstensZeilen) : m_d(std::make_shared<Daten>())
{
    m_d->laeufe = std::move(laeufe);
    m_d->ausrichtung = ausrichtung;
    m_d->hoechstensZeilen = hoechstensZeilen;
}

Absatz::Absatz(std::shared_ptr<Daten> daten, int von, int bis) : m_d(std::move(daten)), m_von(von), m_bis(bis) {}

BlockPtr Absatz::text(const QString &text, const Schrift &schrift, Qt::Alignment ausrichtung)
{
    return std::make_shared<Absatz>(QList<Lauf>{{text, schrift, {}}}, ausrichtung);
}

BlockPtr Absatz::aus(QList<Lauf> laeufe, Qt::Alignment ausrichtung)
{
    return std::make_shared<Absatz>(std::move(laeufe), ausrichtung);
}

BlockPtr Absatz::gekuerzt(const QString &text, const Schrift &schrift, int hoechstensZeilen)
{
    return std::make_shared<Absatz>(QList<Lauf>{{text, schrift, {}}}, Qt::AlignLeft, hoechstensZeilen);
}

qreal Absatz::hoehe(const Satz &satz, qreal breite) const
{
    m_d->setze(satz, breite);
    const int bis = m_bis < 0 ? m_d->oben.size() : m_bis;
    if (bis <= m_von)
        return 0;
    return m_d->oben[bis - 1] + m_d->hoehen[bis - 1] - m_d->oben[m_von];
}

Teilung Absatz::teile(const Satz &satz, qreal breite, qreal platz, qreal) const
{
    m_d->setze(satz, breite);
    const int bis = m_bis < 0 ? m_d->oben.size() : m_bis;
    int n = m_von;
    while (n < bis && m_d->oben[n] + m_d->hoehen[n] - m_d->oben[m_von] <= platz + 0.001)
        ++n;
    if (n == bis)
        return {shared_from_this(), nullptr};
    if (n == m_von)
        return {nullptr, shared_from_this()};
    return {BlockPtr(new Absatz(m_d, m_von, n)), BlockPtr(new Absatz(m_d, n, bis))};
}

void Absatz::zeichne(const Satz &satz, QPainter &p, QPointF oben, qreal breite) const
{
    m_d->setze(satz, breite);
    const int bis = m_bis < 0 ? m_d->oben.size() : m_bis;
    if (bis <= m_von)
        return;
    // Only the transform and the pen change, and only they are put back: a whole saved state would be
    // written to the file once more for every piece of text.
    const QTransform vorher = p.worldTransform();
    const QPen stift = p.pen();
    p.translate(oben.x(), oben.y() - m_d->oben[m_von]);
    p.scale(1 / satz.skala(), 1 / satz.skala());
    if (m_d->formate.isEmpty())
        p.setPen(m_d->farbe);
    for (int i = m_von; i < bis; ++i)
        m_d->layout->lineAt(i).draw(&p, QPointF(m_d->versatz[i], 0));
    p.setPen(stift);
    p.setWorldTransform(vorher);
}

qreal Absatz::natuerlicheBreite(const Satz &satz) const
{
    m_d->bereite(satz);
    if (m_d->natuerlich < 0) {
        // Measured ungebrochen; a little room keeps the same text from wrapping at exactly this width.
        m_d->ungebrochen = m_d->neuesLayout(satz, unbegrenzt, Qt::AlignLeft, m_d->text);
        qreal w = 0;
        for (int i = 0; i < m_d->ungebrochen->lineCount(); ++i)
            w = std::max(w, m_d->ungebrochen->lineAt(i).naturalTextWidth());
        m_d->natuerlich = std::ceil(w) / satz.skala() + 0.5;
    }
    return m_d->natuerlich;
}
