#pragma once

#include <QWidget>

class QAbstractScrollArea;
class QHBoxLayout;
class QLabel;
class QToolButton;

// The top bar of a screen: an optional back button, the title at the start (21 px, extra bold)
// and actions at the end. Tinted by the surface tint while content is scrolled under it.
class Kopfleiste : public QWidget
{
    Q_OBJECT

public:
    explicit Kopfleiste(const QString &titel, QWidget *parent = nullptr);

    void setzeTitel(const QString &titel);
    QLabel *titel() const { return m_titel; }
    // Shown on demand; its click is the caller's.
    QToolButton *zurueck() const { return m_zurueck; }
    void zeigeZurueck(bool zeigen);
    void fuegeAktionHinzu(QWidget *aktion);
    // Follows how far `bereich` is scrolled.
    void beobachte(QAbstractScrollArea *bereich);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QToolButton *m_zurueck;
    QLabel *m_titel;
    QHBoxLayout *m_aktionen;
    bool m_untergescrollt = false;
};
