#pragma once

#include <QDate>
#include <functional>

class QDialog;
class QWidget;

// The time picker, always in 24-hour form: answers with hour × 60 + minute; cancelling answers nothing.
QDialog *waehleUhrzeit(QWidget *kontext, const QString &titel, int minuten, std::function<void(int minuten)> gewaehlt);

// The date picker between the first and the last day, starting at `tag`.
QDialog *waehleDatum(QWidget *kontext, const QDate &tag, const QDate &erster, const QDate &letzter,
                     std::function<void(const QDate &tag)> gewaehlt);
