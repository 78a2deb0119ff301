#pragma once

#include <QDialog>
#include <QPointer>

class QPushButton;

// A modal layer over the window of a context widget: a scrim and one rounded surface that the
// subclass places and fills. A click on the scrim or Escape dismisses it (rejected). It deletes
// itself once closed. Over a shown window it lies inside that window and keeps the keyboard focus to
// itself, so its scrim needs no compositing window manager; without one it is a window of its own.
// While it is the topmost layer of its window, focus that goes anywhere else in the window comes back
// into it (a picker opened from it and closed again leaves the focus nowhere else); once it closes, the
// focus goes back to the control that had it when it opened, or into the layer below.
class Ueberlagerung : public QDialog
{
    Q_OBJECT

public:
    explicit Ueberlagerung(QWidget *kontext);

    QWidget *flaeche() const { return m_flaeche; }
    void setVisible(bool sichtbar) override;

    // The layer lying on top inside that window, or nullptr.
    static Ueberlagerung *oberste(const QWidget *fenster);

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
    // Where the focus goes inside the layer: where it last was, else the first stop.
    void _fokusHinein();
    // The next Tab stop inside the layer from `von` on, forwards or backwards; nullptr if there is none.
    QWidget *_stopp(QWidget *von, bool vor) const;
    void _gibFokusZurueck();
    static void _wacheUeberFokus();

    QPointer<QWidget> m_fenster;
    QWidget *m_flaeche;
    QPointer<QPushButton> m_sicher;
    QPointer<QWidget> m_oeffner;
    QPointer<QWidget> m_letzterFokus;
    bool m_imFenster = false;
    bool m_schliesst = false;
};
