// The receiver's HTTP side. cpp-httplib calls the handlers on its own threads, after the request's headers
// and before its body, so PIN, version and busy state are answered without reading an archive first. A received
// archive is written to a file here, taken apart and checked on a worker while the window goes on painting,
// and only swapped in on the user-interface thread, which owns the store; the handler waits for the outcome.

#include "SyncLauf.h"

#include "Fehler.h"
#include "Format.h"
#include "Repo.h"
#include "SyncPforte.h"
#include "SyncProtokoll.h"
#include "UiBote.h"

#include <QMetaObject>
#include <QObject>
#include <QTemporaryFile>
#include <QThreadPool>

#include <httplib.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <future>
#include <mutex>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace SyncProtokoll;

namespace {

// One received transfer at a time in this process, whichever run or page admitted it: two restores must
// never overlap.
std::atomic<bool> &empfangLaeuft()
{
    static std::atomic<bool> laeuft{false};
    return laeuft;
}

std::function<void(const QString &)> &einspielenHaken()
{
    static std::function<void(const QString &)> haken;
    return haken;
}

class Freigabe
{
public:
    ~Freigabe() { empfangLaeuft() = false; }
};

struct Bescheid
{
    int status;
    QString text;
};

void setze(httplib::Response &res, const Bescheid &antwort)
{
    res.status = antwort.status;
    res.set_content(antwort.text.toStdString(), "text/plain; charset=utf-8");
}

std::optional<QString> kopf(const httplib::Request &req, const char *name)
{
    if (!req.has_header(name))
        return std::nullopt;
    return QString::fromUtf8(req.get_header_value(name));
}

// The announced body length; none for a body without one (chunked, or read to the end).
std::optional<quint64> laenge(const httplib::Request &req)
{
    if (!req.has_header("Content-Length"))
        return std::nullopt;
    bool ok = false;
    const quint64 n = QByteArray::fromStdString(req.get_header_value("Content-Length")).toULongLong(&ok);
    return ok ? std::optional<quint64>(n) : std::nullopt;
}

bool zuGross(const httplib::Request &req)
{
    const std::optional<quint64> n = laenge(req);
    return n && *n > quint64(maxArchiv);
}

// A body whose end the request does not tell would be read until the peer closes.
bool ohneLaenge(const httplib::Request &req)
{
    return !laenge(req)
           && QByteArray::fromStdString(req.get_header_value("Transfer-Encoding")).trimmed().toLower() != "chunked";
}

bool eigeneAnfrage(const httplib::Request &req)
{
    return (req.method == "GET" && req.path == "/info") || (req.method == "POST" && req.path == "/sync");
}

// The port is this receiver's alone. cpp-httplib's default adds SO_REUSEPORT, which would let a second receiver
// on this machine share it and take half of the requests; on Windows SO_REUSEADDR itself would.
void nurWiederverwenden(socket_t sock)
{
    int ja = 1;
#ifdef Q_OS_WIN
    setsockopt(sock, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char *>(&ja), sizeof ja);
#else
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
#endif
}

// Windows's sockets report their errors apart from errno, in numbers of their own.
#ifdef Q_OS_WIN
int letzterSocketFehler() { return WSAGetLastError(); }
constexpr int portVergeben = WSAEADDRINUSE;
constexpr int portVerboten = WSAEACCES;
QString systemText(int fehler) { return qt_error_string(fehler); }
#else
int letzterSocketFehler() { return errno; }
constexpr int portVergeben = EADDRINUSE;
constexpr int portVerboten = EACCES;
QString systemText(int fehler) { return QString::fromLocal8Bit(std::strerror(fehler)); }
#endif

#ifdef Q_OS_WIN
// A port that another program holds for itself alone (as this receiver does, and many Windows services) is
// refused as forbidden, not as taken: that port answers on loopback, a port closed by policy does not.
bool antwortetLokal(quint16 port)
{
    const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
        return false;
    sockaddr_in ziel{};
    ziel.sin_family = AF_INET;
    ziel.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ziel.sin_port = htons(port);
    const bool verbunden = ::connect(s, reinterpret_cast<const sockaddr *>(&ziel), sizeof ziel) == 0;
    closesocket(s);
    return verbunden;
}
#else
bool antwortetLokal(quint16) { return false; }
#endif

QString bindeFehler(quint16 port, int fehler)
{
    if (fehler == portVergeben || (fehler == portVerboten && antwortetLokal(port)))
        return portBelegt(port);
    if (fehler == portVerboten)
        return u"Keine Berechtigung für Port %1."_s.arg(port);
    return u"Port %1: %2"_s.arg(port).arg(systemText(fehler));
}

struct Eingespielt
{
    std::optional<QString> fehler;
    QString zeit;
};

QString fehlerText(const std::exception &e)
{
    if (const auto *f = dynamic_cast<const Fehler *>(&e))
        return f->text();
    return QString::fromUtf8(e.what());
}

} // namespace

struct SyncLauf::Server
{
    SyncPforte http{{.kopfFrist = std::chrono::milliseconds(netz().kopfFristMs)}};
    QString pin;
    std::string info;
    QString ablage;
    Melder melder;
    std::atomic<int> falsch{0};
    // Set by stopping: from then on no PIN matches and no received archive is restored.
    std::atomic<bool> aus{false};
    std::atomic<bool> beendet{false};

    std::mutex sperre;
    QObject *seite = nullptr;

    // Runs `was` with the page's reporter on the user-interface thread, unless the page is gone by then: a
    // page that goes takes the calls still queued for it along.
    void melde(std::function<void(const Melder &)> was)
    {
        const std::lock_guard<std::mutex> halt(sperre);
        if (seite)
            QMetaObject::invokeMethod(
                seite, [m = melder, was = std::move(was)] { was(m); }, Qt::QueuedConnection);
    }

    // Once only: cpp-httplib asserts on a second stop while its listening thread is still winding down.
    bool stoppe()
    {
        if (aus.exchange(true))
            return false;
        http.stop();
        http.trenneAlle();
        return true;
    }

    std::optional<Bescheid> pruefe(const httplib::Request &req, bool belegen)
    {
        if (aus || !req.has_header("x-sync-pin")
            || !pinGleich(QByteArray::fromStdString(req.get_header_value("x-sync-pin")), pin)) {
            if (!aus && falsch.fetch_add(1) + 1 == maxFalschePins && stoppe())
                melde([](const Melder &m) { m.zuOftFalsch(); });
            return Bescheid{403, u"PIN falsch"_s};
        }
        const std::optional<QString> schema = kopf(req, "x-sync-schema");
        const std::optional<qint64> version = schema ? leseZahl(*schema) : std::nullopt;
        if (version != datenVersion)
            return Bescheid{412, versionsUnterschied(version)};
        if (belegen ? empfangLaeuft().exchange(true) : empfangLaeuft().load())
            return Bescheid{409, u"Es läuft bereits eine Übertragung."_s};
        return std::nullopt;
    }

    // Reads the body into a file and has it restored; the text is the error's, none on success.
    Eingespielt empfange(const httplib::Request &req, const httplib::ContentReader &lesen)
    {
        if (ohneLaenge(req))
            return {u"Die Übertragung kam ohne Längenangabe."_s, {}};
        if (zuGross(req))
            return {u"Die Sicherung ist größer als 8 GiB."_s, {}};
        QTemporaryFile datei(ablage + u"/korvi_empfang_XXXXXX.zip"_s);
        if (!datei.open())
            return {u"Die Übertragung konnte nicht zwischengespeichert werden: "_s + datei.errorString(), {}};
        quint64 gelesen = 0;
        bool ueberLimit = false;
        bool schreibFehler = false;
        const bool ganz = lesen([&](const char *daten, size_t n) {
            if (aus)
                return false;
            gelesen += n;
            if (gelesen > quint64(maxArchiv)) {
                ueberLimit = true;
                return false;
            }
            if (datei.write(daten, qint64(n)) != qint64(n)) {
                schreibFehler = true;
                return false;
            }
            return true;
        });
        if (ueberLimit)
            return {u"Die Sicherung ist größer als 8 GiB."_s, {}};
        if (aus)
            return {ausgeschaltet(), {}};
        if (schreibFehler || !datei.flush())
            return {u"Die Übertragung konnte nicht zwischengespeichert werden: "_s + datei.errorString(), {}};
        if (!ganz)
            return {u"Die Übertragung brach ab, bevor alle Daten angekommen waren."_s, {}};
        datei.close();
        return einspielen(datei.fileName());
    }

    static QString ausgeschaltet() { return u"Der Empfang wurde ausgeschaltet; nichts wurde eingespielt."_s; }

    // Waits for `ergebnis`, telling the sender meanwhile that its answer is coming: a large restore takes a while.
    template <typename T>
    static std::optional<T> warte(std::future<T> &ergebnis)
    {
        try {
            const std::chrono::milliseconds takt(netz().arbeitsMeldungMs);
            while (ergebnis.wait_for(takt) != std::future_status::ready)
                SyncPforte::meldeArbeit();
            return ergebnis.get();
        } catch (const std::future_error &) {
            // The application went away with the work still waiting.
            return std::nullopt;
        }
    }

    static Eingespielt programmEnde() { return {u"Das Programm wurde beendet, bevor die Daten eingespielt waren."_s, {}}; }

    // Taken apart and checked on a worker, with the share done reported to the page; the live data stay
    // untouched meanwhile. None and the reason when that failed.
    std::shared_ptr<Repo::Wiederherstellung> bereiteVor(const QString &pfad, std::optional<QString> &fehler)
    {
        using Bereit = std::shared_ptr<Repo::Wiederherstellung>;
        auto zusage = std::make_shared<std::promise<std::pair<Bereit, std::optional<QString>>>>();
        auto ergebnis = zusage->get_future();
        QThreadPool::globalInstance()->start([this, zusage, pfad] {
            std::pair<Bereit, std::optional<QString>> e;
            try {
                e.first = Repo::i().bereiteWiederherstellungVor(pfad, [this](double anteil) {
                    melde([anteil](const Melder &m) {
                        if (m.fortschritt)
                            m.fortschritt(anteil);
                    });
                });
            } catch (const std::exception &f) {
                e.second = fehlerText(f);
            } catch (...) {
                e.second = u"Unbekannter Fehler"_s;
            }
            zusage->set_value(std::move(e));
        });
        std::optional<std::pair<Bereit, std::optional<QString>>> e = warte(ergebnis);
        if (!e) {
            fehler = programmEnde().fehler;
            return {};
        }
        fehler = e->second;
        return e->first;
    }

    // The swap runs on the user-interface thread, which owns the store; this thread waits for it. Whether
    // receiving is still on and the sender still waits is asked there, right before: stopping happens on that
    // thread too, and a sender that gave up has reported the transfer as failed. A restore once begun cannot
    // be undone, so stopping leaves its connection for the answer.
    Eingespielt einspielen(const QString &pfad)
    {
        const socket_t verbindung = SyncPforte::verbindung();
        std::shared_ptr<Repo::Wiederherstellung> bereit;
        if (!einspielenHaken()) {
            if (aus)
                return {ausgeschaltet(), {}};
            std::optional<QString> fehler;
            bereit = bereiteVor(pfad, fehler);
            if (fehler)
                return {fehler, formatDatum(Repo::_jetzt())};
        }
        auto zusage = std::make_shared<std::promise<Eingespielt>>();
        std::future<Eingespielt> ergebnis = zusage->get_future();
        const bool geschickt = UiBote::schicke([this, zusage = std::move(zusage), pfad, verbindung,
                                                bereit]() mutable {
            Eingespielt e;
            try {
                if (aus || !http.schone(verbindung))
                    e.fehler = ausgeschaltet();
                else if (!SyncPforte::gegenstelleWartet(verbindung))
                    e.fehler = u"Der Sender hat die Verbindung getrennt; nichts wurde eingespielt."_s;
                else if (einspielenHaken())
                    einspielenHaken()(pfad);
                else
                    Repo::i().spieleEin(bereit, true);
            } catch (const std::exception &f) {
                e.fehler = fehlerText(f);
            } catch (...) {
                e.fehler = u"Unbekannter Fehler"_s;
            }
            // Prepared data that were not swapped in are removed with the last copy, on the handler's thread: a
            // folder of thousands of images takes the disk a while.
            bereit.reset();
            e.zeit = formatDatum(Repo::_jetzt());
            zusage->set_value(e);
        });
        if (!geschickt)
            return programmEnde();
        return warte(ergebnis).value_or(programmEnde());
    }

    // Nothing of a refused request's body is read here: the gate drops it after the answer, on no worker.
    void sync(const httplib::Request &req, httplib::Response &res, const httplib::ContentReader &lesen)
    {
        if (const std::optional<Bescheid> abgelehnt = pruefe(req, true)) {
            setze(res, *abgelehnt);
            return;
        }
        const Freigabe freigabe;
        // Switched off while the archive arrives, the receiver still tells its sender so, rather than only
        // dropping the connection as if the network had failed.
        http.schone(SyncPforte::verbindung());
        // The sender's name is shown as it came, without characters that could rearrange the row.
        const QString name = lesbar(kopf(req, "x-sync-name").value_or(u"anderem Gerät"_s));
        melde([](const Melder &m) { m.begonnen(); });

        const Eingespielt e = empfange(req, lesen);
        QString status;
        if (e.fehler) {
            setze(res, {400, *e.fehler});
            status = u"Fehler beim Einspielen: "_s + *e.fehler;
        } else {
            setze(res, {200, u"OK"_s});
            status = u"Datenbestand von „%1“ übernommen — %2"_s.arg(name, e.zeit);
        }
        melde([status](const Melder &m) { m.fertig(status); });
    }

    void richteEin()
    {
        // Handlers run only while `http` listens, and the listening thread holds the server until then.
        Server *s = this;
        http.set_address_family(AF_INET);
        http.set_socket_options(nurWiederverwenden);
        // A body that sends nothing for this long is given up; the headers have a shorter time (SyncPforte).
        http.set_read_timeout(30);
        http.set_payload_max_length(size_t(maxArchiv));

        // Before the library reads any body: every request the protocol does not know gets its 404 at once
        // (HEAD would otherwise be answered like GET).
        http.set_pre_routing_handler([](const httplib::Request &req, httplib::Response &res) {
            if (eigeneAnfrage(req))
                return httplib::Server::HandlerResponse::Unhandled;
            res.status = 404;
            return httplib::Server::HandlerResponse::Handled;
        });
        // Every request the protocol does not know, unparsable ones included, gets 404 and no body.
        http.set_error_handler(
            httplib::Server::HandlerWithResponse([](const httplib::Request &req, httplib::Response &res) {
                if (!eigeneAnfrage(req)) {
                    res.status = 404;
                    res.body.clear();
                    res.headers.erase("Content-Type");
                }
                return httplib::Server::HandlerResponse::Unhandled;
            }));
        // A sender that waits for "100 Continue" learns of a refusal before it sends anything.
        http.set_expect_100_continue_handler([s](const httplib::Request &req, httplib::Response &res) {
            const std::optional<Bescheid> abgelehnt = req.method == "POST" && req.path == "/sync"
                                                         ? s->pruefe(req, false)
                                                         : Bescheid{404, {}};
            if (!abgelehnt)
                return 100;
            setze(res, *abgelehnt);
            res.set_header("Content-Length", std::to_string(res.body.size()));
            res.set_header("Connection", "close");
            return abgelehnt->status;
        });

        http.Get("/info", [s](const httplib::Request &, httplib::Response &res) {
            res.set_content(s->info, "text/plain; charset=utf-8");
        });
        http.Post("/sync", [s](const httplib::Request &req, httplib::Response &res,
                               const httplib::ContentReader &lesen) { s->sync(req, res, lesen); });
    }
};

SyncLauf::SyncLauf(quint16 port, const QString &pin, const QString &hostName, const QString &ablage,
                   QObject *seite, Melder melder)
    : m_server(std::make_shared<Server>())
{
    UiBote::richteEin();
    m_server->pin = pin;
    m_server->info = infoText(hostName).toStdString();
    m_server->ablage = ablage;
    m_server->melder = std::move(melder);
    m_server->seite = seite;
    m_server->richteEin();

    errno = 0;
#ifdef Q_OS_WIN
    WSASetLastError(0);
#endif
    const int gebunden = port == 0 ? m_server->http.bind_to_any_port("0.0.0.0")
                                   : (m_server->http.bind_to_port("0.0.0.0", port) ? int(port) : -1);
    if (gebunden < 0)
        throw Fehler(bindeFehler(port, letzterSocketFehler()));
    m_port = quint16(gebunden);

    std::thread([s = m_server] {
        s->http.listen_after_bind();
        s->beendet = true;
    }).detach();
    // Stopping is a no-op until the server runs: wait for that, so a stop right after the start is not lost.
    while (!m_server->http.is_running() && !m_server->beendet)
        std::this_thread::yield();
}

SyncLauf::~SyncLauf()
{
    {
        const std::lock_guard<std::mutex> halt(m_server->sperre);
        m_server->seite = nullptr;
    }
    m_server->stoppe();
}

quint16 SyncLauf::port() const { return m_port; }

void SyncLauf::stoppe() { m_server->stoppe(); }

void SyncLauf::setzeEinspielen(std::function<void(const QString &pfad)> einspielen)
{
    einspielenHaken() = std::move(einspielen);
}
