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

// Opens the folder of the files with the desktop's opener and waits for its answer: an opener that
// starts and then fails (no program for folders) has handed nothing over.
class OrdnerTeilen : public Teilen
{
public:
    // `oeffner`: the program and its first arguments, the folder is appended; empty: the system's own.
    explicit OrdnerTeilen(QStringList oeffner = standardOeffner());
    void teile(const QStringList &dateien, const QString &text) override;

    static QStringList standardOeffner();
    // How long an opener that is still running has had time to fail; after it, it has taken over.
    static constexpr int wartezeitMs = 10000;

private:
    QStringList m_oeffner;
};
