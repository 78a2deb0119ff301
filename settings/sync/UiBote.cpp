#include "UiBote.h"

#include <QCoreApplication>
#include <QObject>
#include <mutex>

namespace {

// Held on the heap and never freed: threads still running while the process ends may reach for it.
struct Stelle
{
    std::mutex sperre;
    QObject *bote = nullptr;
};

Stelle &stelle()
{
    static auto *s = new Stelle;
    return *s;
}

// Lives as long as the application object; work still waiting when it goes is dropped with it.
class Bote : public QObject
{
public:
    explicit Bote(QObject *parent) : QObject(parent) {}
    ~Bote() override
    {
        const std::lock_guard<std::mutex> halt(stelle().sperre);
        stelle().bote = nullptr;
    }
};

} // namespace

namespace UiBote {

void richteEin()
{
    const std::lock_guard<std::mutex> halt(stelle().sperre);
    if (!stelle().bote && QCoreApplication::instance())
        stelle().bote = new Bote(QCoreApplication::instance());
}

bool schicke(std::function<void()> arbeit)
{
    const std::lock_guard<std::mutex> halt(stelle().sperre);
    if (!stelle().bote)
        return false;
    QMetaObject::invokeMethod(stelle().bote, std::move(arbeit), Qt::QueuedConnection);
    return true;
}

} // namespace UiBote
