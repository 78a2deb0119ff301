#pragma once

#include <QString>
#include <optional>

// The installation identifier "QX-XXXX-XXXX-XXXX" in the file "korvi_geraet_id" in the documents folder:
// random, made once, sent with every feedback. It lies outside the database and the image folder, so
// restoring a backup and deleting all data leave it alone. All of these throw Fehler on a file error.

// The stored identifier; made and stored on first use (a blank file counts as none).
QString geraeteId();

// The stored identifier, trimmed, or nothing while the file is missing or blank.
std::optional<QString> gespeicherteGeraeteId();
// A new identifier from a cryptographically secure source, not stored.
QString neueGeraeteId();
// Stores `id` unless an identifier is stored already; returns the one stored afterwards.
QString speichereGeraeteId(const QString &id);
