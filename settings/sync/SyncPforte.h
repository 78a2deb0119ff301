#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <string>

// cpp-httplib's server with a gate in front of its workers. A fresh connection costs no worker while its
// request line and headers come in: one thread watches all of them, hands a connection to a worker once its
// headers are complete and drops it when they are not complete within `kopfFrist`. After the answer the same
// thread reads and drops what the peer still sends, so a handler may answer without reading a body and the
// answer still reaches a peer that sends the whole body before it listens. Idle or slow peers can so never
// keep a real request waiting; a peer holds at most `jeGegenstelle` workers at once. Every connection serves
// one request.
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
        // After the answer: a peer that sends nothing more for this long, or more than this, is dropped, and
        // so is the oldest of more than `nachlaufMax` such connections.
        std::chrono::milliseconds nachlaufStille{10000};
        long long nachlaufBytes = 8LL * 1024 * 1024 * 1024;
        int nachlaufMax = 64;
    };

    explicit SyncPforte(Grenzen grenzen);
    ~SyncPforte() override;

    // From a handler: tells the peer of the request this thread serves that its answer is still being worked
    // on (an interim answer), so a long piece of work does not look like a peer that went away. False when
    // the peer cannot be written to.
    static bool meldeArbeit();
    // From a handler: the connection of this thread's request, for the two calls below.
    static socket_t verbindung();
    // Whether the peer still waits for its answer, asked from any thread while the handler waits. False once
    // the peer closed or reset the connection.
    static bool gegenstelleWartet(socket_t verbindung);
    // Keeps the connection out of trenneAlle, so that work which cannot be undone any more still gets its
    // answer through; false when trenneAlle came first.
    bool schone(socket_t verbindung);
    // Drops every connection at once, those being served included (their reads and writes fail), except the
    // calling handler's and spared ones; connections let in afterwards are closed unserved.
    void trenneAlle();

private:
    class Tor;
    class Strom;

    bool process_and_close_socket(socket_t sock) override;
    // False when the connection is closed already; else it is the gate's again, for what the peer still sends.
    bool _bediene(socket_t sock, std::string anfang);

    Grenzen m_grenzen;
    // The gate of the running listen; made, used and shut down on the listening thread only.
    Tor *m_tor = nullptr;
    std::mutex m_dienstSperre;
    std::set<socket_t> m_imDienst;
    std::set<socket_t> m_geschont;
    bool m_getrennt = false;
};
