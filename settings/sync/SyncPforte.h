#pragma once

#include <httplib.h>

#include <chrono>
#include <string>

// cpp-httplib's server with a gate in front of its workers. A fresh connection costs no worker while its
// request line and headers come in: one thread watches all of them, hands a connection to a worker once its
// headers are complete and drops it when they are not complete within `kopfFrist`. Idle or slow peers can so
// never keep a real request waiting; a peer holds at most `jeGegenstelle` workers at once. Every connection
// serves one request.
class SyncPforte : public httplib::Server
{
public:
    struct Grenzen
    {
        std::chrono::milliseconds kopfFrist{5000};
        int arbeiter = 8;
        int jeGegenstelle = 4;
        // Connections waiting for their headers; beyond, the one waiting longest is dropped.
        int wartendeMax = 256;
    };

    explicit SyncPforte(Grenzen grenzen);
    ~SyncPforte() override;

    // From a handler: tells the peer of the request this thread serves that its answer is still being worked
    // on (an interim answer), so a long piece of work does not look like a peer that went away. False when
    // the peer cannot be written to.
    static bool meldeArbeit();

private:
    class Tor;
    class Strom;

    bool process_and_close_socket(socket_t sock) override;
    void _bediene(socket_t sock, std::string anfang);

    Grenzen m_grenzen;
    // The gate of the running listen; made, used and shut down on the listening thread only.
    Tor *m_tor = nullptr;
};
