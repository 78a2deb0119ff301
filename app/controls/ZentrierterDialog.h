#pragma once

#include "Ueberlagerung.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

// Material's basic dialog over the window of `kontext`: a title, content of one's own and the
// actions at the bottom right (stacked when they do not fit side by side), centred, at most `maxBreite`
// wide and never taller than the window.
class ZentrierterDialog : public Ueberlagerung
{
    Q_OBJECT

public:
    ZentrierterDialog(QWidget *kontext, const QString &titel, int maxBreite = 560);

    QVBoxLayout *inhalt() const { return m_inhalt; }
    QLabel *titelLabel() const { return m_titel; }
    // A text button that rejects the dialog.
    QPushButton *abbrechenKnopf(const QString &text = QStringLiteral("Abbrechen"));
    // A text button that closes the dialog with a result of its own, an answer apart from dismissing.
    QPushButton *textKnopf(const QString &text, int ergebnis);
    // A filled button; it accepts the dialog unless `schliesst` is false.
    QPushButton *aktionKnopf(const QString &text, bool schliesst = true);

protected:
    QRect _flaecheIn(const QRect &bereich) const override;

private:
    QLabel *m_titel;
    QVBoxLayout *m_inhalt;
    class AktionsLeiste *m_knoepfe;
    int m_maxBreite;
};
