#pragma once

#include <QString>
#include <functional>
#include <memory>

class QObject;

// One run of the receiver's HTTP side, from switching receiving on to switching it off: a server on
// cpp-httplib's own threads, the PIN of this run and its count of wrong PINs. Stopping the run, or its page
// going, drops its connections: a transfer still arriving then is never restored, and its sender hears of
// no success.
class SyncLauf
{
public:
    // What the run tells its page. Each runs on the user-interface thread, and only while `seite` exists.
    struct Melder
    {
        std::function<void()> begonnen;
        // How far the received archive's restore has got, 0 to 1.
        std::function<void(double anteil)> fortschritt;
        std::function<void(const QString &status)> fertig;
        std::function<void()> zuOftFalsch;
    };

    // Binds the port on all IPv4 interfaces (0: any free one) and serves from then on. Received archives are
    // kept in `ablage` until restored. Throws Fehler when the port cannot be had.
    SyncLauf(quint16 port, const QString &pin, const QString &hostName, const QString &ablage, QObject *seite,
             Melder melder);
    // Stops, and reports nothing more to the page.
    ~SyncLauf();
    SyncLauf(const SyncLauf &) = delete;
    SyncLauf &operator=(const SyncLauf &) = delete;

    quint16 port() const;
    // Closes the listening socket and every connection at once; never waits for a transfer that is running.
    void stoppe();

    // Test hook: what a received archive file is restored with, on the user-interface thread, in place of
    // the store's safe restore (an empty function: that one, prepared on a worker and swapped in there).
    static void setzeEinspielen(std::function<void(const QString &pfad)> einspielen);

private:
    struct Server;
    std::shared_ptr<Server> m_server;
    quint16 m_port = 0;
};
