#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>
#include <tuple>
#include <utility>

class QPaintDevice;

// How a run of text is set: size in points, face, colour and decoration.
struct Schrift
{
    qreal groesse = 10;
    bool fett = false;
    QColor farbe = QColor(0, 0, 0);
    qreal sperrung = 0; // letter spacing in points
    bool unterstrichen = false;
};

// The typesetting context of one document: the device whose metrics the layout uses and the two
// font families. Layout positions are in points; the device counts in its own units (skala per point).
// A document is laid out on one thread at a time.
class Satz
{
public:
    // Empty family names fall back to the writer's standard font.
    Satz(QPaintDevice *geraet, QString normal, QString fett);

    QPaintDevice *geraet() const { return m_geraet; }
    qreal skala() const { return m_skala; }
    QFont font(const Schrift &schrift) const;

    // How often text was laid out (shaped) for this document: what its layout costs.
    qsizetype layouts() const { return m_layouts; }
    void zaehleLayout() const { ++m_layouts; }

    // The images drawn, each once in the order first drawn, with the JPEG bytes it was decoded from
    // where it is to be embedded as those (empty otherwise): the writer encodes every image anew.
    struct GezeichnetesBild
    {
        QSize groesse;
        QByteArray jpeg;
    };
    void merkeBild(const QImage &bild, const QByteArray &jpeg) const;
    const QList<GezeichnetesBild> &gezeichneteBilder() const { return m_bilder; }
    void vergissBilder() const;

private:
    QPaintDevice *m_geraet;
    QString m_normal;
    QString m_fett;
    qreal m_skala;
    // A document has a handful of styles and tens of thousands of texts: size, spacing, bold, underlined.
    using Stil = std::tuple<qreal, qreal, bool, bool>;
    mutable QList<std::pair<Stil, QFont>> m_fonts;
    mutable qsizetype m_layouts = 0;
    mutable QList<GezeichnetesBild> m_bilder;
    mutable QSet<qint64> m_gezeichnet;
};
