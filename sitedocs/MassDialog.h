#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;
struct MassZiel;

// "Maß & Winkel": the segment's length and direction, prefilled from its geometry. `uebernehmen`
// gets the two texts as typed, only on "Übernehmen" and only while `kontext` exists.
QDialog *frageMass(QWidget *kontext, const MassZiel &ziel,
                   std::function<void(const QString &laenge, const QString &winkel)> uebernehmen);
