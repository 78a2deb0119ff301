/*
 * Paints a part as a rounded square: its photo when the file exists, otherwise its category icon
 * on a tinted background. The widget stores a copy of the part and paints through the static male,
 * which delegates share. setzeTeil and male each test the file's existence on their own, so m_foto
 * only reflects the last setzeTeil.
 */
#include "TeilBild.h"

#include "Bildmalen.h"
#include "KategorieIcon.h"
#include "Repo.h"
#include "Thema.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

namespace {

std::optional<QString> fotoPfad(const Teil &teil)
{
    const std::optional<QString> pfad = Repo::i().bildVollpfad(teil.bild_datei);
    // A stored name that resolves to no existing file counts as no photo, so the category icon
    // shows instead.
    if (pfad && QFile::exists(*pfad))
        return pfad;
    return std::nullopt;
}

} // namespace

TeilBild::TeilBild(const Teil &teil, qreal size, qreal radius, QWidget *parent)
    : QWidget(parent), m_size(size), m_radius(radius)
{
    setFixedSize(qCeil(size), qCeil(size));
    setzeTeil(teil);
}

void TeilBild::setzeTeil(const Teil &teil)
{
    m_teil = teil;
    // Also picks the accessible name: "Foto von <name>" with a photo, else the category label.
    m_foto = fotoPfad(teil).has_value();
    setAccessibleName(m_foto ? u"Foto von "_s + teil.name : kategorieLabel(teil.kategorie));
    update();
}

QSize TeilBild::sizeHint() const { return {qCeil(m_size), qCeil(m_size)}; }

void TeilBild::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    male(p, QRectF(0, 0, m_size, m_size), m_radius, m_teil);
}

void TeilBild::male(QPainter &p, const QRectF &feld, qreal radius, const Teil &teil)
{
    const FarbRollen &r = Thema::i().rollen();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath form;
    form.addRoundedRect(feld, radius, radius);
    // The tinted background is painted first, so a photo that fails to decode leaves a plain
    // square rather than a hole.
    p.fillPath(form, mitDeckkraft(r.secondaryContainer, 0.6));
    if (const std::optional<QString> pfad = fotoPfad(teil)) {
        // A file that does not decode stays an empty square: it is there, just unreadable.
        const QImage bild = Bildmalen::vorschau(*pfad, qCeil(feld.width() * p.device()->devicePixelRatioF()));
        if (!bild.isNull())
            Bildmalen::maleDeckend(p, feld, radius, bild);
    } else {
        // The icon takes 55 % of the square, centred: a 40 px field gives 22 px at offset 9.
        const qreal seite = feld.width() * 0.55;
        KategorieIcon::male(p, QRectF(feld.center().x() - seite / 2, feld.center().y() - seite / 2, seite, seite),
                            teil.kategorie, r.onSecondaryContainer);
    }
    p.restore();
}
