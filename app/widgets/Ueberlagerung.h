#pragma once

#include <QDialog>
#include <QPointer>

class QPushButton;

// A modal layer over the window of a context widget: a scrim and one rounded surface that the
// subclass places and fills. A click on the scrim or Escape dismisses it (rejected). It deletes
// itself once closed. Over a shown window it lies inside that window and keeps the keyboard focus to
// itself, so its scrim needs no compositing window manager; without one it is a window of its own.
class Ueberlagerung : public QDialog
{
    Q_OBJECT

public:
    explicit Ueberlagerung(QWidget *kontext);

    QWidget *flaeche() const { return m_flaeche; }

protected:
    // The surface's place within the layer.
    virtual QRect _flaecheIn(const QRect &bereich) const = 0;
    void _setzeEcken(qreal radius, bool nurOben);
    // For a question whose yes destroys or changes data: the safe button is the default and has the
    // focus, so Enter or Space never confirm; the other one needs its own press.
    void _sichereWahl(QPushButton *sicher, QPushButton *gefaehrlich);

    void paintEvent(QPaintEvent *) override;
    bool focusNextPrevChild(bool vor) override;
    void mousePressEvent(QMouseEvent *ereignis) override;
    void resizeEvent(QResizeEvent *) override;
    void showEvent(QShowEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

    void _platziere();

private:
    void _folgeFenster();

    QPointer<QWidget> m_fenster;
    QWidget *m_flaeche;
    QPointer<QPushButton> m_sicher;
    bool m_imFenster = false;
};
