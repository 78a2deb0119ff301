#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The report image of a stored sketch: 1100 × 750 pixels, the plan centred with at least 60 pixels
// free on every side, no grid. `daten` is the stored document text (Skizze::daten). None when the
// sketch holds no point (also for damaged text) or the encoder gives nothing; throws Fehler when the
// image cannot be made.
std::optional<QByteArray> skizzeAlsPng(const QString &daten);
