#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;

// The time picker, always in 24-hour form, hour and minute each a number field: answers with
// hour × 60 + minute; cancelling answers nothing.
QDialog *waehleUhrzeit(QWidget *kontext, const QString &titel, int minuten, std::function<void(int minuten)> gewaehlt);

