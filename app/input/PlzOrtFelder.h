#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class TextFeld;
class QLineEdit;

// The town for a five-digit postcode from the application's table; none for anything else. The
// table is read once per run; a missing or unreadable table throws Fehler (and is tried again next time).
std::optional<QString> ortZuPlz(const QString &plz);

// The postcode field (110 wide, at most 5 characters) and the town field side by side. Typing a
// postcode the table knows fills in the town, unless the user has written a town of their own.
// The caller fills both fields with stored values and reads them when saving.
class PlzOrtFelder : public QWidget
{
    Q_OBJECT

public:
    explicit PlzOrtFelder(QWidget *parent = nullptr);

    TextFeld *plzFeld() const { return m_plz; }
    TextFeld *ortFeld() const { return m_ort; }
    QLineEdit *plz() const;
    QLineEdit *ort() const;

private:
    void _plzGeaendert(const QString &text);

    TextFeld *m_plz;
    TextFeld *m_ort;
    bool _ortAutomatisch = false;
};
