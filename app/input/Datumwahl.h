#pragma once

#include <QDate>
#include <functional>

class QDialog;
class QWidget;

// The date picker between the first and the last day, starting at `tag`.
QDialog *waehleDatum(QWidget *kontext, const QDate &tag, const QDate &erster, const QDate &letzter,
                     std::function<void(const QDate &tag)> gewaehlt);
