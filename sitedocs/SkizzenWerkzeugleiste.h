#pragma once

#include "SkizzeEditorModell.h"

#include <QWidget>

class QAbstractButton;
class QLabel;
class QToolButton;
class Umschalter;

// The editor's bar at the bottom: the seven tools, the point tool's hint, the colours for new
// elements, the angle snap switch, undo and "Alles löschen". It follows the model.
class SkizzenWerkzeugleiste : public QWidget
{
    Q_OBJECT

public:
    static const QList<qint64> &farben();

    explicit SkizzenWerkzeugleiste(SkizzeEditorModell *modell, QWidget *parent = nullptr);

    QAbstractButton *werkzeugKnopf(_Werkzeug w) const { return m_werkzeuge.value(int(w)); }
    QAbstractButton *farbKnopf(int i) const { return m_farben.value(i); }
    QLabel *hinweis() const { return m_hinweis; }
    Umschalter *winkelFang() const { return m_winkelFang; }
    QToolButton *rueckgaengig() const { return m_rueckgaengig; }
    QToolButton *allesLoeschen() const { return m_allesLoeschen; }

signals:
    void allesLoeschenGewuenscht();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void _folge();

    SkizzeEditorModell *m_modell;
    QList<QAbstractButton *> m_werkzeuge;
    QList<QAbstractButton *> m_farben;
    QLabel *m_hinweis;
    Umschalter *m_winkelFang;
    QToolButton *m_rueckgaengig;
    QToolButton *m_allesLoeschen;
};
