#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// What the installation needs of the machine's processes: the running program, starting another one
// detached, and ending this one. Tests put a recorder in its place.
class ProzessSchicht
{
public:
    virtual ~ProzessSchicht() = default;

    // The full path of the running executable.
    virtual QString programmDatei() const = 0;
    // Starts without standard streams of ours, not waited for, with our environment and working folder.
    virtual bool starteLosgeloest(const QString &programm, const QStringList &argumente) = 0;
    virtual void beende(int code) = 0;

    static ProzessSchicht &i();
    // Replaces the layer (tests); none returns to the machine's.
    static void setze(std::unique_ptr<ProzessSchicht> schicht);
};

class SystemProzesse : public ProzessSchicht
{
public:
    QString programmDatei() const override;
    bool starteLosgeloest(const QString &programm, const QStringList &argumente) override;
    void beende(int code) override;
};
