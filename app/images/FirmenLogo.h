#pragma once

#include <QImage>
#include <QWidget>

template <typename T>
class RepoBuilder;

// The firm's logo in a rounded square: the image named by the setting firma_logo, else the
// application's logo, else the outlined house-and-office symbol. Follows every change of the setting.
class FirmenLogo : public QWidget
{
    Q_OBJECT

public:
    enum class Quelle { Laedt, Datei, AppLogo, Ersatz };

    FirmenLogo(qreal size, qreal radius, QWidget *parent = nullptr);

    Quelle quelle() const { return m_quelle; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void _zeige(const QString &einstellung);

    qreal m_size;
    qreal m_radius;
    Quelle m_quelle = Quelle::Laedt;
    QString m_pfad;
    QImage m_bild;
    RepoBuilder<QString> *m_loader;
};
