#include "Absatz.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

struct Absatz::Daten
{
    QList<Lauf> laeufe;
    Qt::Alignment ausrichtung;
    int hoechstensZeilen = 0;

    // Built on first use, when the document's fonts are known.
    mutable QString text;
    mutable QList<QTextLayout::FormatRange> formate;
    mutable QFont grundFont;

    // The layout for the last width asked for, in device units, and each line's top in points.
    mutable std::unique_ptr<QTextLayout> layout;
    mutable qreal breite = -1;
    mutable QList<qreal> oben;
    mutable QList<qreal> hoehen;
    mutable qreal natuerlich = -1;
    mutable bool vorbereitet = false;

    void bereite(const Satz &satz) const;
    void setze(const Satz &satz, qreal breitePt) const;
    std::unique_ptr<QTextLayout> neuesLayout(const Satz &satz, qreal breiteGeraet, Qt::Alignment a,
                                             const QString &inhalt) const;
    // The text cut after the last line allowed, its rest in that line ending in "…".
    QString gekuerzt(const Satz &satz, const QTextLayout &voll, qreal breiteGeraet) const;
};

void Absatz::Daten::bereite(const Satz &satz) const
{
    if (vorbereitet)
        return;
    int pos = 0;
    for (const Lauf &l : laeufe) {
        QString t = l.text;
        t.replace(u'\n', QChar::LineSeparator);
        text += t;
        QTextCharFormat f;
        f.setFont(satz.font(l.schrift));
        f.setForeground(l.schrift.farbe);
        if (!l.link.isEmpty()) {
            f.setAnchor(true);
            f.setAnchorHref(l.link);
        }
        formate.append({pos, int(t.size()), f});
        pos += t.size();
    }
    grundFont = satz.font(laeufe.isEmpty() ? Schrift{} : laeufe.first().schrift);
    vorbereitet = true;
}

std::unique_ptr<QTextLayout> Absatz::Daten::neuesLayout(const Satz &satz, qreal breiteGeraet, Qt::Alignment a,
                                                        const QString &inhalt) const
{
    auto l = std::make_unique<QTextLayout>(inhalt, grundFont, satz.geraet());
    QTextOption opt(a);
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    opt.setUseDesignMetrics(true);
    l->setTextOption(opt);
    QList<QTextLayout::FormatRange> f;
    for (QTextLayout::FormatRange r : formate) {
        r.length = std::min<int>(r.length, int(inhalt.size()) - r.start);
        if (r.length > 0)
            f << r;
    }
    l->setFormats(f);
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

void Absatz::Daten::setze(const Satz &satz, qreal breitePt) const
{
    bereite(satz);
    if (layout && std::abs(breite - breitePt) < 0.0001)
        return;
    breite = breitePt;
    layout = neuesLayout(satz, breitePt * satz.skala(), ausrichtung, text);
    if (hoechstensZeilen > 0 && layout->lineCount() > hoechstensZeilen) {
        const qreal geraet = breitePt * satz.skala();
        layout = neuesLayout(satz, geraet, ausrichtung, gekuerzt(satz, *layout, geraet));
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
    p.save();
    p.translate(oben.x(), oben.y() - m_d->oben[m_von]);
    p.scale(1 / satz.skala(), 1 / satz.skala());
    for (int i = m_von; i < bis; ++i)
        m_d->layout->lineAt(i).draw(&p, QPointF(0, 0));
    p.restore();
}

qreal Absatz::natuerlicheBreite(const Satz &satz) const
{
    m_d->bereite(satz);
    if (m_d->natuerlich < 0) {
        // Measured unbroken; a little room keeps the same text from wrapping at exactly this width.
        const auto l = m_d->neuesLayout(satz, 1e7, Qt::AlignLeft, m_d->text);
        qreal w = 0;
        for (int i = 0; i < l->lineCount(); ++i)
            w = std::max(w, l->lineAt(i).naturalTextWidth());
        m_d->natuerlich = std::ceil(w) / satz.skala() + 0.5;
    }
    return m_d->natuerlich;
}
