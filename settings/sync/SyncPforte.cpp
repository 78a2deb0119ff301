// The gate works on cpp-httplib's own seams: its listening thread hands every accepted socket to the task
// queue, whose enqueue here runs at once and so gives the socket to the gate; the gate reads the headers
// itself and has a worker run the library's request processing on a stream that first returns those bytes.

#include "SyncPforte.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

using Uhr = std::chrono::steady_clock;

constexpr size_t maxKopf = 16 * 1024;
constexpr std::chrono::milliseconds takt{20};

#ifdef _WIN32
using pollfd_t = WSAPOLLFD;
int warte(pollfd_t *fds, size_t n, int ms) { return WSAPoll(fds, ULONG(n), ms); }
void schliesse(socket_t s)
{
    shutdown(s, SD_BOTH);
    closesocket(s);
}
constexpr int ohneSignal = 0;
bool unterbrochen() { return false; }
bool nochNichts() { return WSAGetLastError() == WSAEWOULDBLOCK; }
#else
using pollfd_t = pollfd;
int warte(pollfd_t *fds, size_t n, int ms) { return poll(fds, nfds_t(n), ms); }
void schliesse(socket_t s)
{
    shutdown(s, SHUT_RDWR);
    close(s);
}
constexpr int ohneSignal = MSG_NOSIGNAL;
bool unterbrochen() { return errno == EINTR; }
bool nochNichts() { return errno == EAGAIN || errno == EWOULDBLOCK; }
#endif

// Waits until `sock` is ready for `was` (POLLIN or POLLOUT), at most `frist`; false on time-out or error.
bool bereit(socket_t sock, short was, std::chrono::microseconds frist)
{
    pollfd_t f{};
    f.fd = sock;
    f.events = was;
    const auto ende = Uhr::now() + frist;
    for (;;) {
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(ende - Uhr::now());
        const int n = warte(&f, 1, int(std::max<std::chrono::milliseconds::rep>(0, rest.count())));
        if (n > 0)
            return (f.revents & (was | POLLHUP | POLLERR)) != 0;
        if (n == 0 || !unterbrochen())
            return false;
    }
}

// An answer given on a connection that is then dropped reaches a peer still sending only if what it sends is
// read away until it closes: closed with bytes unread, the connection is reset and the answer may be lost.
void laufeAus(socket_t sock)
{
    constexpr std::chrono::milliseconds hoechstens{2000};
#ifdef _WIN32
    shutdown(sock, SD_SEND);
#else
    shutdown(sock, SHUT_WR);
#endif
    char puffer[16 * 1024];
    const auto ende = Uhr::now() + hoechstens;
    while (Uhr::now() < ende && bereit(sock, POLLIN, std::chrono::duration_cast<std::chrono::microseconds>(ende - Uhr::now())))
        if (recv(sock, puffer, int(sizeof puffer), 0) <= 0)
            break;
}

std::string adresse(const sockaddr_storage &a, int &port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (a.ss_family == AF_INET) {
        const auto *v4 = reinterpret_cast<const sockaddr_in *>(&a);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (a.ss_family == AF_INET6) {
        const auto *v6 = reinterpret_cast<const sockaddr_in6 *>(&a);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    return text;
}

std::string gegenstelle(socket_t sock)
{
    sockaddr_storage a{};
    socklen_t laenge = sizeof a;
    int port = 0;
    if (getpeername(sock, reinterpret_cast<sockaddr *>(&a), &laenge) != 0)
        return {};
    return adresse(a, port);
}

thread_local httplib::Stream *aktuellerStrom = nullptr;

} // namespace

// One connection's stream for the library: the bytes the gate read first, then the socket, with the
// server's read and write time-outs for every wait.
class SyncPforte::Strom : public httplib::Stream
{
public:
    Strom(socket_t sock, std::string anfang, std::chrono::microseconds lesen, std::chrono::microseconds schreiben)
        : m_sock(sock), m_vorrat(std::move(anfang)), m_lesen(lesen), m_schreiben(schreiben)
    {
    }

    bool is_readable() const override { return m_pos < m_vorrat.size() || bereit(m_sock, POLLIN, m_lesen); }
    bool is_writable() const override { return bereit(m_sock, POLLOUT, m_schreiben); }

    ssize_t read(char *ptr, size_t size) override
    {
        if (m_pos < m_vorrat.size()) {
            const size_t n = std::min(size, m_vorrat.size() - m_pos);
            std::memcpy(ptr, m_vorrat.data() + m_pos, n);
            m_pos += n;
            if (m_pos == m_vorrat.size())
                std::string().swap(m_vorrat);
            return ssize_t(n);
        }
        if (!bereit(m_sock, POLLIN, m_lesen))
            return -1;
        for (;;) {
            const auto n = recv(m_sock, ptr, int(std::min<size_t>(size, 1 << 30)), 0);
            if (n >= 0 || !unterbrochen())
                return ssize_t(n);
        }
    }

    ssize_t write(const char *ptr, size_t size) override
    {
        if (!is_writable())
            return -1;
        for (;;) {
            const auto n = send(m_sock, ptr, int(std::min<size_t>(size, 1 << 30)), ohneSignal);
            if (n >= 0 || !unterbrochen())
                return ssize_t(n);
        }
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage a{};
        socklen_t laenge = sizeof a;
        port = 0;
        ip = getpeername(m_sock, reinterpret_cast<sockaddr *>(&a), &laenge) == 0 ? adresse(a, port) : std::string();
    }

    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage a{};
        socklen_t laenge = sizeof a;
        port = 0;
        ip = getsockname(m_sock, reinterpret_cast<sockaddr *>(&a), &laenge) == 0 ? adresse(a, port) : std::string();
    }

    socket_t socket() const override { return m_sock; }

private:
    socket_t m_sock;
    std::string m_vorrat;
    size_t m_pos = 0;
    std::chrono::microseconds m_lesen;
    std::chrono::microseconds m_schreiben;
};

// The task queue of one listen: the gate's thread and the workers.
class SyncPforte::Tor : public httplib::TaskQueue
{
public:
    Tor(SyncPforte &server, const Grenzen &grenzen)
        : m_server(server), m_grenzen(grenzen), m_arbeiter(size_t(std::max(1, grenzen.arbeiter)))
    {
        m_faden = std::thread([this] { _wache(); });
    }

    // The listening thread's job for a new socket runs here at once: it hands the socket to nimmAuf.
    void enqueue(std::function<void()> fn) override { fn(); }

    void shutdown() override
    {
        m_aus = true;
        m_faden.join();
        m_server.m_tor = nullptr;
        // Admitted requests are served to their end, as by the library's own pool.
        m_arbeiter.shutdown();
    }

    void nimmAuf(socket_t sock)
    {
        const std::lock_guard<std::mutex> halt(m_sperre);
        m_neu.push_back(sock);
    }

    // A connection whose answer is out: what the peer still sends is read and dropped until it closes.
    void nimmNachlauf(socket_t sock)
    {
        const std::lock_guard<std::mutex> halt(m_sperre);
        if (m_zu) {
            schliesse(sock);
            return;
        }
#ifdef _WIN32
        ::shutdown(sock, SD_SEND);
#else
        ::shutdown(sock, SHUT_WR);
#endif
        m_nachlaufNeu.push_back(sock);
    }

private:
    struct Wartend
    {
        socket_t sock;
        Uhr::time_point frist;
        std::string anfang;
    };

    struct Nachlauf
    {
        socket_t sock;
        Uhr::time_point frist;
        long long gelesen = 0;
    };

    void _wache()
    {
        std::deque<Wartend> wartend;
        std::deque<Nachlauf> nachlauf;
        std::vector<pollfd_t> fds;
        std::vector<char> puffer(64 * 1024);
        while (!m_aus) {
            {
                const std::lock_guard<std::mutex> halt(m_sperre);
                for (socket_t s : m_neu)
                    wartend.push_back({s, Uhr::now() + m_grenzen.kopfFrist, {}});
                m_neu.clear();
                for (socket_t s : m_nachlaufNeu)
                    nachlauf.push_back({s, Uhr::now() + m_grenzen.nachlaufStille});
                m_nachlaufNeu.clear();
            }
            while (wartend.size() > size_t(std::max(1, m_grenzen.wartendeMax))) {
                schliesse(wartend.front().sock);
                wartend.pop_front();
            }
            while (nachlauf.size() > size_t(std::max(1, m_grenzen.nachlaufMax))) {
                schliesse(nachlauf.front().sock);
                nachlauf.pop_front();
            }
            fds.assign(wartend.size() + nachlauf.size(), pollfd_t{});
            for (size_t i = 0; i < wartend.size(); ++i)
                fds[i].fd = wartend[i].sock;
            for (size_t i = 0; i < nachlauf.size(); ++i)
                fds[wartend.size() + i].fd = nachlauf[i].sock;
            for (pollfd_t &f : fds)
                f.events = POLLIN;
            if (fds.empty())
                std::this_thread::sleep_for(takt);
            else
                warte(fds.data(), fds.size(), int(takt.count()));

            const Uhr::time_point jetzt = Uhr::now();
            std::deque<Nachlauf> nachWeiter;
            for (size_t i = 0; i < nachlauf.size(); ++i) {
                Nachlauf &n = nachlauf[i];
                if (fds[wartend.size() + i].revents != 0) {
                    const auto r = recv(n.sock, puffer.data(), int(puffer.size()), 0);
                    if (r == 0 || (r < 0 && !(nochNichts() || unterbrochen()))) {
                        schliesse(n.sock);
                        continue;
                    }
                    if (r > 0) {
                        n.gelesen += r;
                        n.frist = jetzt + m_grenzen.nachlaufStille;
                    }
                }
                if (jetzt >= n.frist || n.gelesen > m_grenzen.nachlaufBytes) {
                    schliesse(n.sock);
                    continue;
                }
                nachWeiter.push_back(n);
            }
            nachlauf.swap(nachWeiter);

            std::deque<Wartend> weiter;
            for (size_t i = 0; i < wartend.size(); ++i) {
                Wartend &w = wartend[i];
                if (fds[i].revents != 0) {
                    const auto n = recv(w.sock, puffer.data(), int(4096), 0);
                    if (n <= 0 && !(n < 0 && (nochNichts() || unterbrochen()))) {
                        schliesse(w.sock);
                        continue;
                    }
                    if (n > 0)
                        w.anfang.append(puffer.data(), size_t(n));
                    if (w.anfang.find("\r\n\r\n") != std::string::npos) {
                        _lasseEin(std::move(w));
                        continue;
                    }
                    if (w.anfang.size() > maxKopf) {
                        schliesse(w.sock);
                        continue;
                    }
                }
                if (jetzt >= w.frist) {
                    schliesse(w.sock);
                    continue;
                }
                weiter.push_back(std::move(w));
            }
            wartend.swap(weiter);
        }
        for (const Wartend &w : wartend)
            schliesse(w.sock);
        for (const Nachlauf &n : nachlauf)
            schliesse(n.sock);
        const std::lock_guard<std::mutex> halt(m_sperre);
        m_zu = true;
        for (socket_t s : m_neu)
            schliesse(s);
        m_neu.clear();
        for (socket_t s : m_nachlaufNeu)
            schliesse(s);
        m_nachlaufNeu.clear();
    }

    // A peer at its limit of workers is not let in: a sender never needs more than one at a time.
    void _lasseEin(Wartend w)
    {
        const std::string wer = gegenstelle(w.sock);
        {
            const std::lock_guard<std::mutex> halt(m_sperre);
            int &zahl = m_imDienst[wer];
            if (zahl >= m_grenzen.jeGegenstelle) {
                schliesse(w.sock);
                return;
            }
            ++zahl;
        }
        m_arbeiter.enqueue([this, sock = w.sock, anfang = std::move(w.anfang), wer]() mutable {
            if (m_server._bediene(sock, std::move(anfang)))
                nimmNachlauf(sock);
            const std::lock_guard<std::mutex> halt(m_sperre);
            if (--m_imDienst[wer] == 0)
                m_imDienst.erase(wer);
        });
    }

    SyncPforte &m_server;
    const Grenzen m_grenzen;
    httplib::ThreadPool m_arbeiter;
    std::thread m_faden;
    std::atomic<bool> m_aus{false};
    std::mutex m_sperre;
    std::vector<socket_t> m_neu;
    std::vector<socket_t> m_nachlaufNeu;
    // The gate's thread has ended: nothing handed over from now on is watched.
    bool m_zu = false;
    std::map<std::string, int> m_imDienst;
};

SyncPforte::SyncPforte(Grenzen grenzen) : m_grenzen(grenzen)
{
    new_task_queue = [this] {
        auto *tor = new Tor(*this, m_grenzen);
        m_tor = tor;
        return tor;
    };
}

SyncPforte::~SyncPforte() = default;

bool SyncPforte::process_and_close_socket(socket_t sock)
{
    if (!m_tor) {
        schliesse(sock);
        return false;
    }
    m_tor->nimmAuf(sock);
    return true;
}

bool SyncPforte::_bediene(socket_t sock, std::string anfang)
{
    {
        const std::lock_guard<std::mutex> halt(m_dienstSperre);
        if (m_getrennt) {
            schliesse(sock);
            return false;
        }
        m_imDienst.insert(sock);
    }
    using namespace std::chrono;
    Strom strom(sock, std::move(anfang), seconds(read_timeout_sec_) + microseconds(read_timeout_usec_),
                seconds(write_timeout_sec_) + microseconds(write_timeout_usec_));
    aktuellerStrom = &strom;
    bool geschlossen = false;
    process_request(strom, true, geschlossen, nullptr);
    aktuellerStrom = nullptr;
    // Out of the set before the socket can be closed, so that trenneAlle never reaches a reused number.
    bool geschont = false;
    {
        const std::lock_guard<std::mutex> halt(m_dienstSperre);
        m_imDienst.erase(sock);
        geschont = m_geschont.erase(sock) > 0;
        if (!m_getrennt)
            return true;
    }
    if (geschont)
        laufeAus(sock);
    schliesse(sock);
    return false;
}

void SyncPforte::trenneAlle()
{
    const socket_t eigener = aktuellerStrom ? aktuellerStrom->socket() : INVALID_SOCKET;
    const std::lock_guard<std::mutex> halt(m_dienstSperre);
    m_getrennt = true;
    for (socket_t s : m_imDienst)
        if (s != eigener && !m_geschont.count(s)) {
#ifdef _WIN32
            ::shutdown(s, SD_BOTH);
#else
            ::shutdown(s, SHUT_RDWR);
#endif
        }
}

socket_t SyncPforte::verbindung() { return aktuellerStrom ? aktuellerStrom->socket() : INVALID_SOCKET; }

bool SyncPforte::gegenstelleWartet(socket_t verbindung)
{
    if (verbindung == INVALID_SOCKET)
        return false;
    // Nothing to read is a peer that waits; an end of the stream or an error is one that went.
    if (!bereit(verbindung, POLLIN, std::chrono::microseconds(0)))
        return true;
    char c;
    return recv(verbindung, &c, 1, MSG_PEEK) > 0;
}

bool SyncPforte::schone(socket_t verbindung)
{
    const std::lock_guard<std::mutex> halt(m_dienstSperre);
    if (m_getrennt || !m_imDienst.count(verbindung))
        return false;
    m_geschont.insert(verbindung);
    return true;
}

bool SyncPforte::meldeArbeit()
{
    if (!aktuellerStrom)
        return false;
    // "100 Continue" rather than "102 Processing": every HTTP/1.1 client reads over interim answers, and the
    // sender's cpp-httplib client over this one only.
    static constexpr char zwischen[] = "HTTP/1.1 100 Continue\r\n\r\n";
    return aktuellerStrom->write(zwischen, sizeof zwischen - 1) == ssize_t(sizeof zwischen - 1);
}
