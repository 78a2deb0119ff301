#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;
struct MassZiel;

// "Maß & Winkel": the segment's length and direction, prefilled from its geometry. `uebernehmen`
// gets the two texts as typed, a unit typed with the number ("2,5 m", "90°") taken off, only on
// "Übernehmen" and only while `kontext` exists. Text in a field that is no number keeps the dialog open
// with the reason under the field; an empty field keeps the segment's own value.
// The text without the unit typed after the number.
QString ohneMassEinheit(const QString &text, const QString &einheit);

QDialog *frageMass(QWidget *kontext, const MassZiel &ziel,
                   std::function<void(const QString &laenge, const QString &winkel)> uebernehmen);
