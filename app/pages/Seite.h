#pragma once

#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <functional>

class ElidierterText;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QToolButton;
class QPushButton;
class QVBoxLayout;

// A screen's frame: an app bar (back arrow when the page lies on a stack, title, actions), the content,
// and an optional floating button over the content's lower right corner. The title starts where the
// page column starts (Spalte.h), the back arrow left of it where there is room; a title that does not
// fit ends in "…". Tab goes through it in the order it shows its controls (Tabfolge.h).
class Seite : public QWidget
{
    Q_OBJECT

public:
    explicit Seite(const QString &titel = {}, QWidget *parent = nullptr);

    void setzeTitel(const QString &titel);
    // The title wraps to as many lines as it needs and the bar grows with it, where a title is a name
    // that must be readable whole (a site's); otherwise it is cut on one line.
    void setzeTitelUmbruch(bool umbrechen);
    QString titel() const;
    // The content below the app bar; the page owns it. Replaces an earlier content.
    void setzeInhalt(QWidget *inhalt);
    QWidget *inhalt() const { return m_inhalt; }

    // An icon button in the app bar; the tooltip is also its accessible name.
    QToolButton *aktion(const QIcon &icon, const QString &tooltip);
    // A text button in the app bar (e.g. "Speichern").
    QPushButton *textAktion(const QString &text);
    // The floating button over the content; the page owns it. nullptr removes it.
    void setzeFab(QWidget *fab);
    QWidget *fab() const { return m_fab; }

    // Whether the back arrow shows; by default it shows when the page is not the bottom of its stack.
    void setzeZurueck(bool sichtbar);
    // What the back arrow (and Escape) does instead of closing the page.
    void setzeZurueckAktion(std::function<void()> aktion) { m_zurueckAktion = std::move(aktion); }
    // A form: while `geaendert` answers yes, leaving it by the back arrow or Escape asks
    // "Änderungen verwerfen?" first; a save closes it without asking.
    void setzeVerwerfenFrage(std::function<bool()> geaendert) { m_geaendert = std::move(geaendert); }
    void zurueck();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void platziereFab();
    void _richteAppBarAus();

    QWidget *m_appBar;
    QHBoxLayout *m_bar;
    QToolButton *m_zurueck;
    QSpacerItem *m_luecke;
    ElidierterText *m_titel;
    QHBoxLayout *m_aktionen;
    QVBoxLayout *m_layout;
    QWidget *m_inhalt = nullptr;
    QPointer<QWidget> m_fab;
    int m_zurueckModus = -1;
    std::function<void()> m_zurueckAktion;
    std::function<bool()> m_geaendert;
    bool m_fragt = false;
};
