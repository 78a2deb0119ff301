#pragma once

#include <QObject>

class QWidget;

// Notes whether the user has changed a form since it was filled: typed into a field, chose in a
// drop-down, ticked a switch or a segment. Text the program puts into a field does not count.
class Eingabewache : public QObject
{
public:
    // Watches every field, drop-down and checkable button inside `form` as it is now.
    explicit Eingabewache(QWidget *form);

    bool geaendert() const { return m_geaendert; }

private:
    bool m_geaendert = false;
};
