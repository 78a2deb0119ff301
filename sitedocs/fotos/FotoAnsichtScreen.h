#pragma once

#include "Doku.h"

#include <QList>
#include <QPoint>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QToolButton;
class ZoomBild;

// The site photos full screen on black, paged sideways from the tile that opened it: each can be
// zoomed, its note edited, the photo shared or deleted. It starts from the list it was given and
// follows only its own edits; deleting the last photo closes it.
class FotoAnsichtScreen : public QWidget
{
    Q_OBJECT

public:
    FotoAnsichtScreen(const QList<BaustellenFoto> &fotos, int startIndex, QWidget *parent = nullptr);

    const QList<BaustellenFoto> &fotos() const { return m_fotos; }
    int index() const { return m_index; }
    QString titel() const;
    // The photo of the current page, none when it shows the broken-image sign.
    ZoomBild *bild() const { return m_bild; }
    void blaettern(int schritt);

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    void _zeige();
    void _notizBearbeiten();
    void _teilen();
    void _loeschen();

    QList<BaustellenFoto> m_fotos;
    int m_index = 0;
    QLabel *m_titel;
    QToolButton *m_notiz;
    QToolButton *m_teilen;
    QToolButton *m_loeschen;
    QStackedWidget *m_stapel;
    QWidget *m_seite;
    QWidget *m_leer;
    QWidget *m_flaeche;
    ZoomBild *m_bild = nullptr;
    QWidget *m_streifen;
    QLabel *m_notizText;
    QLabel *m_datum;
    QPoint m_wischStart;
    bool m_wischt = false;
};
