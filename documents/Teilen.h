#pragma once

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

class OrdnerTeilen : public Teilen
{
public:
    void teile(const QStringList &dateien, const QString &text) override;
};
