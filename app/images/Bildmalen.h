#pragma once

#include <QImage>
#include <QString>

class QPainter;
class QRectF;

// Pictures for small squares: decoded at about the size they are shown (JPEG decodes scaled) and
// kept in a small cache keyed by path, size and modification time.
namespace Bildmalen {

// Whether the file's content is a picture of a format this machine reads (its header only; cheap).
bool lesbar(const QString &pfad);
// A null image when the file cannot be decoded.
QImage vorschau(const QString &pfad, int seite);
// Paints `bild` scaled to cover `feld`, clipped to its rounded corners.
void maleDeckend(QPainter &p, const QRectF &feld, qreal radius, const QImage &bild);

} // namespace Bildmalen
