#pragma once

#include "Doku.h"
#include "Seite.h"
#include "SkizzeEditorModell.h"

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;
class SkizzenWerkzeugleiste;
class SkizzenZeichenflaeche;

// The full page in which one sketch of a site is drawn to measure. Only saving writes to the store;
// leaving with unsaved changes asks first, from the back arrow as from closing the window.
class SkizzeEditorScreen : public Seite
{
    Q_OBJECT

public:
    explicit SkizzeEditorScreen(qint64 baustelleId, std::optional<Skizze> skizze = std::nullopt,
                                QWidget *parent = nullptr);

    SkizzeEditorModell *modell() const { return m_modell; }
    SkizzenZeichenflaeche *zeichenflaeche() const { return m_flaeche; }
    SkizzenWerkzeugleiste *werkzeugleiste() const { return m_leiste; }
    QLabel *flaechenBadge() const { return m_badge; }
    // The stored record this editor works on, once there is one.
    const std::optional<Skizze> &skizze() const { return m_skizze; }

    // true when stored; false when the user cancelled or the store failed (which says "Fehler: …").
    void _speichern(std::function<void(bool)> fertig = {});
    void _nameAbfragen(std::function<void(std::optional<QString>)> antwort);
    void _zurueck();
    void _exportPng();
    void _alleLoeschen();
    void _kontext(const QPoint &global, const QPointF &lokal);
    void _massSetzen(const QPointF &s);

protected:
    void showEvent(QShowEvent *ereignis) override;
    void resizeEvent(QResizeEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void _folge();
    void _platziere();
    void _tap(const QPointF &s);
    void _schreibe(std::function<void(bool)> fertig);
    // Asks about unsaved changes, then runs `schliessen` unless the user stays.
    void _frageUndSchliesse(std::function<void()> schliessen);

    qint64 m_baustelleId;
    std::optional<Skizze> m_skizze;
    // The stored text could not be read: the first save asks before it replaces it.
    bool m_unlesbar = false;
    bool m_gezeigt = false;
    bool m_fragt = false;
    SkizzeEditorModell *m_modell;
    SkizzenZeichenflaeche *m_flaeche;
    SkizzenWerkzeugleiste *m_leiste;
    QLabel *m_badge;
    QWidget *m_zoomSpalte;
    QWidget *m_wandKnoepfe;
    QPushButton *m_schliessen;
    QPushButton *m_fertig;
};
