#pragma once

#include "Ueberlagerung.h"

class QAbstractButton;
class QVBoxLayout;

// The modal bottom sheet: a surface rising from the window's bottom edge with a drag handle,
// at most 640 wide. Entries are list rows; choosing one accepts the sheet with its index.
class BottomSheet : public Ueberlagerung
{
    Q_OBJECT

public:
    explicit BottomSheet(QWidget *kontext);

    // Below the handle, for content of one's own.
    QVBoxLayout *inhalt() const { return m_inhalt; }
    QAbstractButton *eintrag(char32_t glyph, const QString &text);
    // The index of the chosen entry, -1 while none was chosen.
    int gewaehlt() const { return m_gewaehlt; }

protected:
    QRect _flaecheIn(const QRect &bereich) const override;

private:
    QVBoxLayout *m_inhalt;
    int m_eintraege = 0;
    int m_gewaehlt = -1;
};
