#pragma once

#include "Doku.h"

#include <QAbstractButton>

// One square thumbnail of a site photo with its note along the bottom edge; a photo whose file is
// missing or holds no picture shows a broken image and opens nothing.
class FotoKachel : public QAbstractButton
{
    Q_OBJECT

public:
    explicit FotoKachel(const BaustellenFoto &foto, QWidget *parent = nullptr);

    const BaustellenFoto &foto() const { return m_foto; }
    bool vorhanden() const { return m_pfad.has_value(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    BaustellenFoto m_foto;
    std::optional<QString> m_pfad;
};

// Tiles in three columns of squares, 6 pixels apart, as tall as its rows.
class FotoRaster : public QWidget
{
    Q_OBJECT

public:
    explicit FotoRaster(QWidget *parent = nullptr);

    void setzeKacheln(const QList<FotoKachel *> &kacheln);
    const QList<FotoKachel *> &kacheln() const { return m_kacheln; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;
    QSize sizeHint() const override;

    static constexpr int spalten = 3;
    static constexpr int luecke = 6;

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    QList<FotoKachel *> m_kacheln;
};
