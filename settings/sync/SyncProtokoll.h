#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <optional>

// What two installations say to each other when one hands its whole data set to the other: the discovery
// datagrams, the HTTP texts and the figures both sides agree on.
namespace SyncProtokoll {

inline constexpr quint16 httpPort = 47045;
inline constexpr quint16 suchPort = 47046;
// The schema version of the store; peers with another one refuse each other.
inline constexpr int datenVersion = 12;
inline constexpr int verbindenMs = 8000;
// An upload that the receiver takes no byte of for this long has failed.
inline constexpr int stillstandMs = 60000;
// An upload slower than this on average has failed: a receiver that takes a byte now and then must not hold the
// sender for ever.
inline constexpr qint64 mindestRate = 64 * 1024;
// The whole answer to /info, a few bytes, comes within this time of the request.
inline constexpr int infoFristMs = 10000;
// After the upload, the receiver says within this time that the answer is still coming (an interim answer) or
// gives it; with /info's time, a receiver that never answers has failed after a minute in all.
inline constexpr int antwortStilleMs = 50000;
// However often it said so, the final answer comes within the first figure and the time a restore of the
// archive takes at the second, a tenth of what a slow disk does, and never later than the third.
inline constexpr int einspielGrundMs = 60000;
inline constexpr qint64 einspielRate = 4LL * 1024 * 1024;
inline constexpr int antwortMaxMs = 30 * 60 * 1000;
// A connection to the receiver that has not sent its request headers within this time is dropped.
inline constexpr int kopfFristMs = 5000;
// While the receiver restores, it tells the sender this often that the answer is still coming.
inline constexpr int arbeitsMeldungMs = 15000;
// A received archive is never larger; the store refuses more unpacked as well.
inline constexpr qint64 maxArchiv = 8LL * 1024 * 1024 * 1024;
// Wrong PINs in one receiving run before receiving switches itself off.
inline constexpr int maxFalschePins = 5;

QString appVersion();

// The ports, the discovery target and the sender's time-outs in use. Tests move the ports to free ones, so
// that test programs running at once never meet (0 lets the receiver take any free port), and shorten the
// time-outs.
struct Netz
{
    quint16 http = httpPort;
    quint16 suche = suchPort;
    QHostAddress suchZiel = QHostAddress(QHostAddress::Broadcast);
    int verbindenMs = SyncProtokoll::verbindenMs;
    int stillstandMs = SyncProtokoll::stillstandMs;
    qint64 mindestRate = SyncProtokoll::mindestRate;
    int infoFristMs = SyncProtokoll::infoFristMs;
    int antwortStilleMs = SyncProtokoll::antwortStilleMs;
    int einspielGrundMs = SyncProtokoll::einspielGrundMs;
    qint64 einspielRate = SyncProtokoll::einspielRate;
    int antwortMaxMs = SyncProtokoll::antwortMaxMs;
    int kopfFristMs = SyncProtokoll::kopfFristMs;
    int arbeitsMeldungMs = SyncProtokoll::arbeitsMeldungMs;
};
const Netz &netz();
void setzeNetz(const Netz &netz);

QByteArray suchAnfrage();
bool istSuchAnfrage(const QByteArray &datagramm);
// Each character as one byte, its low eight bits.
QByteArray suchAntwort(const QString &hostName);
// The name in an answer, read as Latin-1; none when the datagram is no answer.
std::optional<QString> leseSuchAntwort(const QByteArray &datagramm);

QString infoText(const QString &hostName);
// A whole decimal number, blanks around it allowed; none for anything else.
std::optional<qint64> leseZahl(const QString &text);
// The data version in an /info body: its third field.
std::optional<qint64> leseDatenVersion(const QString &info);
// A peer's version as the messages show it: the number, or "<2.22" for a peer that reports none.
QString versionText(std::optional<qint64> version);
QString versionsUnterschied(std::optional<qint64> gegenseite);

// The addresses a sender can reach this device under: loopback and link-local ones left out.
QString adressenText(const QList<QHostAddress> &adressen);
QList<QHostAddress> eigeneAdressen();
QString hostName();
// Why receiving cannot start when another program holds one of its ports.
QString portBelegt(quint16 port);

// A peer's text as this device shows it: without control characters, line breaks becoming blanks, and
// without the invisible format characters (direction marks and overrides among them) that would rearrange
// or hide what stands around it.
QString lesbar(const QString &text);

// Four decimal digits from the system's cryptographic source.
QString neuePin();
// Takes as long whatever the bytes, so the time of an answer tells nothing about the PIN.
bool pinGleich(const QByteArray &gesendet, const QString &pin);

} // namespace SyncProtokoll
