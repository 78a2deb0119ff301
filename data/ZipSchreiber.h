#pragma once

#include "Fehler.h"
#include "VorgepackteDatei.h"

#include <QString>
#include <functional>

struct zip;

// A new ZIP archive at a path. Files are added by path and read only when the archive is closed, one
// block at a time, so no file is ever held whole in memory. The target appears, replacing a file of that
// name, only when schliesse() succeeds; an archive that is not closed leaves no trace.
class ZipSchreiber
{
public:
    enum class Methode { Speichern, Packen };

    explicit ZipSchreiber(const QString &pfad);
    ZipSchreiber(const ZipSchreiber &) = delete;
    ZipSchreiber &operator=(const ZipSchreiber &) = delete;
    ~ZipSchreiber();

    // eintrag is stored as UTF-8 with "/" separators.
    void fuegeDateiHinzu(const QString &eintrag, const QString &dateiPfad, Methode methode);
    // An entry deflated beforehand, written as it is; only its packed bytes are held in memory.
    void fuegeVorgepacktHinzu(const QString &eintrag, VorgepackteDatei datei);

    // Reads the added files, writes the archive and flushes it to disk; throws Fehler on any failure.
    // fortschritt hears the share done (0 to 1) as the files are packed.
    void schliesse(const std::function<void(double anteil)> &fortschritt = {});

private:
    QString m_pfad;
    zip *m_zip = nullptr;
};
