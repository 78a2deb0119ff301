/*
 * Builds the photo tiles and the grid that lays them out. A tile resolves its picture's path once,
 * in the constructor, and keeps it only when the file exists and can be read; that one value then
 * decides cursor, keyboard focus, accessible name and whether a preview is painted. FotoRaster
 * takes over a fresh list of tiles, retires the old ones, and places the tiles in square cells
 * derived from its width, reporting the matching height so a layout gives it exactly the rows it
 * needs.
 */
#include "FotoKachel.h"

#include "Bildmalen.h"
#include "DokuSymbole.h"
#include "Formate.h"
#include "Icon.h"
#include "Repo.h"
#include "Thema.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

namespace {
// Shared by the tile's background shape, the clipped photo and the focus frame, so all three
// follow the same rounding.
constexpr qreal eckenRadius = 10;
}

FotoKachel::FotoKachel(const BaustellenFoto &foto, QWidget *parent) : QAbstractButton(parent), m_foto(foto)
{
    const auto pfad = Repo::i().bildVollpfad(foto.datei);
    const bool da = pfad && QFile::exists(*pfad);
    // The existence check is kept apart from readability so the accessible name can tell a missing
    // file from one that holds no picture.
    if (da && Bildmalen::lesbar(*pfad))
        m_pfad = pfad;
    setCursor(m_pfad ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Broken tiles take no focus, so keyboard navigation skips them just as clicks open nothing.
    setFocusPolicy(m_pfad ? Qt::StrongFocus : Qt::NoFocus);
    const QString wann = u"Foto vom "_s + Dokument::_datumSchoen(foto.datum);
    // With the note "Vorher EG" this reads "Vorher EG, Foto vom " followed by the formatted date;
    // without a note only the date part remains.
    const QString name = foto.notiz.isEmpty() ? wann : foto.notiz + u", "_s + wann;
    setAccessibleName(m_pfad ? name : name + (da ? u", Bild nicht lesbar"_s : u", Datei fehlt"_s));
    setToolTip(foto.notiz);
}

void FotoKachel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const FarbRollen &r = Thema::i().rollen();
    const QRectF feld(rect());
    QPainterPath form;
    form.addRoundedRect(feld, eckenRadius, eckenRadius);
    p.fillPath(form, r.surfaceContainerHigh);
    // The preview is requested at the tile width in device pixels, e.g. 110 px at a ratio of 2
    // asks for 220; a null image, from no path or a failed preview, falls back to the broken sign.
    const QImage bild = m_pfad ? Bildmalen::vorschau(*m_pfad, qCeil(feld.width() * devicePixelRatioF())) : QImage();
    if (bild.isNull()) {
        // The sign takes 30 % of the shorter side and is centred.
        const qreal s = qMin(feld.width(), feld.height()) * 0.3;
        Icon::male(p, QRectF(feld.center().x() - s / 2, feld.center().y() - s / 2, s, s), DokuSymbole::bildKaputt,
                   r.onSurfaceVariant);
    } else {
        Bildmalen::maleDeckend(p, feld, eckenRadius, bild);
    }
    if (!m_foto.notiz.isEmpty()) {
        p.save();
        // Clipping to the rounded shape makes the strip's lower corners follow the tile's corners.
        p.setClipPath(form);
        QFont f = font();
        f.setPixelSize(11);
        const QFontMetricsF fm(f);
        // One line of 11 px text plus 6 px padding.
        const qreal h = fm.height() + 6;
        const QRectF streifen(feld.left(), feld.bottom() - h, feld.width(), h);
        // Black at 54 % opacity, so white text stays readable over any photo.
        p.fillRect(streifen, QColor(0, 0, 0, qRound(255 * 0.54)));
        p.setFont(f);
        p.setPen(Qt::white);
        // The text is inset 6 px on each side and cut with an ellipsis to fit one line.
        const QRectF text = streifen.adjusted(6, 0, -6, 0);
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   fm.elidedText(m_foto.notiz, Qt::ElideRight, text.width()));
        p.restore();
    }
    // Painted last, the focus frame lies over photo and strip alike.
    if (hasFocus()) {
        p.setPen(QPen(r.primary, 2));
        p.drawPath(form);
    }
}

FotoRaster::FotoRaster(QWidget *parent) : QWidget(parent)
{
    QSizePolicy politik(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag a layout would not ask heightForWidth and the grid would not grow with its
    // rows.
    politik.setHeightForWidth(true);
    setSizePolicy(politik);
}

void FotoRaster::setzeKacheln(const QList<FotoKachel *> &kacheln)
{
    // The old tiles vanish at once, but their deletion waits for the event loop.
    for (FotoKachel *k : std::as_const(m_kacheln)) {
        k->hide();
        k->deleteLater();
    }
    m_kacheln = kacheln;
    for (FotoKachel *k : kacheln) {
        // Reparenting hands ownership to the grid; a child added to an already visible widget
        // stays hidden until shown.
        k->setParent(this);
        k->show();
    }
    updateGeometry();
    // Lays the tiles out now at the current width instead of waiting for a resize; resizeEvent
    // ignores its argument.
    resizeEvent(nullptr);
}

int FotoRaster::heightForWidth(int breite) const
{
    // Ceiling division: 7 tiles give (7 + 2) / 3 = 3 rows.
    const int zeilen = int((m_kacheln.size() + spalten - 1) / spalten);
    if (zeilen == 0)
        return 0;
    // For a width of 360: (360 − 12) / 3 = 116, and 3 rows make 3 × 116 + 2 × 6 = 360.
    const int kante = (breite - (spalten - 1) * luecke) / spalten;
    return zeilen * kante + (zeilen - 1) * luecke;
}

QSize FotoRaster::sizeHint() const { return {360, heightForWidth(360)}; }

void FotoRaster::resizeEvent(QResizeEvent *)
{
    // The same edge as heightForWidth, so the placed rows fill exactly the reported height; the
    // remainder of the integer division stays empty on the right.
    const int kante = (width() - (spalten - 1) * luecke) / spalten;
    for (int i = 0; i < m_kacheln.size(); ++i) {
        const int spalte = i % spalten;
        const int zeile = i / spalten;
        // With an edge of 116, tile 4 lands in column 1, row 1, at (122, 122).
        m_kacheln[i]->setGeometry(spalte * (kante + luecke), zeile * (kante + luecke), kante, kante);
    }
}
