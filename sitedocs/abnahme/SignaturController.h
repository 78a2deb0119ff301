#pragma once

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QSizeF>

class QPainter;

using Strich = QList<QPointF>;

// The strokes of a signature in the box's own pixels (origin at the top left of the drawing area),
// and the size of that area as last laid out. It is the only place the strokes live until they
// become the signature image.
class SignaturController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    static constexpr qreal pngFaktor = 2.5;

    const QList<Strich> &striche() const { return m_striche; }
    QSizeF groesse() const { return m_groesse; }
    void setzeGroesse(const QSizeF &groesse) { m_groesse = groesse; }

    void strichBeginnen(const QPointF &punkt);
    // Without a stroke begun there is nothing to continue.
    void strichFortsetzen(const QPointF &punkt);
    void leeren();
    bool istLeer() const { return m_striche.isEmpty(); }

    // The signature as PNG, rendered in a worker from the strokes as they are now; strokes added
    // meanwhile are not in it. The future fails with Fehler when the area has no size or encoding fails.
    QFuture<QByteArray> alsPng() const;
    static QByteArray _rendere(const QList<Strich> &striche, const QSizeF &groesse);

signals:
    void geaendert();

private:
    QList<Strich> m_striche;
    QSizeF m_groesse;
};

// The ink of the strokes, shared by the box and the image so both show the same signature.
void _zeichneStriche(QPainter &p, const QList<Strich> &striche);
