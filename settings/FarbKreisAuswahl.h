#pragma once

#include <QList>
#include <QWidget>

class QAbstractButton;

// One circle per colour preset, centred in rows that wrap; the circle of the current colour is ringed and
// ticked. A tap reports the preset's seed. The circles are one Tab stop, at the current colour: the arrow
// keys go from circle to circle, Space or Enter choose.
class FarbKreisAuswahl : public QWidget
{
    Q_OBJECT

public:
    explicit FarbKreisAuswahl(QWidget *parent = nullptr);

    void setzeAktuell(quint32 seed);
    quint32 aktuell() const { return m_aktuell; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;
    QSize sizeHint() const override;

signals:
    void gewaehlt(quint32 seed);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    int _proZeile(int breite) const;
    void _setzeStopp(QAbstractButton *kreis);

    QList<QAbstractButton *> m_kreise;
    quint32 m_aktuell = 0;
};
