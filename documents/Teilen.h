#pragma once

#include "Fehler.h"

#include <QString>
#include <QStringList>
#include <memory>

// The system's way to hand files to the user. On the desktop it opens the folder holding them;
// tests put a recording double in its place.
class Teilen
{
public:
    virtual ~Teilen() = default;
    // Throws Fehler when the files cannot be handed over.
    virtual void teile(const QStringList &dateien, const QString &text) = 0;

    static Teilen &aktuell();
    // None returns to the desktop's own.
    static void setze(std::unique_ptr<Teilen> teilen);
};

// The folder of the files could not be opened: nothing was handed over, but the files are there and can
// still be saved elsewhere.
class OrdnerNichtOffen : public Fehler
{
public:
    using Fehler::Fehler;
};

class OrdnerTeilen : public Teilen
{
public:
    void teile(const QStringList &dateien, const QString &text) override;
};
