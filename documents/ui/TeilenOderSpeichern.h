#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Hands files to the system's sharing. Where that cannot open their folder, each file is offered in the
// save dialog instead, so it does not stay hidden in the temporary folder, and a message says so and
// where it went. Returns the paths saved that way (none when shared, or when the user cancelled).
// Throws Fehler on any other failure.
QStringList teileOderSpeichere(QWidget *kontext, const QStringList &dateien, const QString &text);
