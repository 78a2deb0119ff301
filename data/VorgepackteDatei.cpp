/*
 * Deflates a file in fixed-size pieces on several threads and joins them into one stream. Threads
 * take piece numbers from a shared atomic counter. Each thread reads through its own QFile and
 * packs with a Packer that keeps its deflate state across pieces. Results land in a vector indexed
 * by piece, so writing them needs no lock. After the threads join, the per-piece CRCs are combined
 * in order into the file's CRC, and the packed bytes are moved into the result.
 */
#include "VorgepackteDatei.h"

#include "Fehler.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <atomic>
#include <thread>
#include <vector>
#include <zlib.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One piece's result: its packed bytes, and the CRC and length of its raw bytes, which
// crc32_combine needs.
struct Stueck
{
    QByteArray daten;
    quint32 crc = 0;
    qint64 laenge = 0;
};

// One thread's raw deflate, kept from piece to piece: a fresh stream for every piece would allocate and
// touch its tables anew each time.
class Packer
{
public:
    // Negative window bits select raw deflate without header or trailer, so the pieces can be
    // placed one after another. If init fails, every packe call returns false.
    Packer() { m_bereit = deflateInit2(&m_z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) == Z_OK; }
    Packer(const Packer &) = delete;
    Packer &operator=(const Packer &) = delete;
    ~Packer()
    {
        if (m_bereit)
            deflateEnd(&m_z);
    }

    // False when zlib fails.
    bool packe(const char *eingabe, qint64 laenge, bool letztes, QByteArray &aus)
    {
        // The reset starts each piece without the previous piece's history, so no piece refers
        // back into bytes that another thread may pack.
        if (!m_bereit || deflateReset(&m_z) != Z_OK)
            return false;
        // The bound holds for one finishing call; a sync flush adds at most a few bytes more.
        const qsizetype grenze = qsizetype(deflateBound(&m_z, uLong(laenge))) + 16;
        if (m_puffer.size() < grenze)
            m_puffer.resize(grenze);
        m_z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(eingabe));
        m_z.avail_in = uInt(laenge);
        m_z.next_out = reinterpret_cast<Bytef *>(m_puffer.data());
        m_z.avail_out = uInt(m_puffer.size());
        // Every piece but the last uses a sync flush, which ends on a byte boundary and leaves the
        // stream open. Only the last piece finishes it.
        const int ergebnis = deflate(&m_z, letztes ? Z_FINISH : Z_SYNC_FLUSH);
        // Input left over, or an output buffer filled to the end, counts as failure, because the
        // packed bytes may then be cut short.
        if (m_z.avail_in != 0 || m_z.avail_out == 0 || ergebnis != (letztes ? Z_STREAM_END : Z_OK))
            return false;
        aus = QByteArray(m_puffer.constData(), m_puffer.size() - qsizetype(m_z.avail_out));
        return true;
    }

private:
    z_stream m_z{};
    bool m_bereit = false;
    QByteArray m_puffer;
};

} // namespace

quint64 VorgepackteDatei::gepackt() const
{
    quint64 summe = 0;
    for (const QByteArray &s : stuecke)
        summe += quint64(s.size());
    return summe;
}

VorgepackteDatei VorgepackteDatei::packe(const QString &pfad, const std::function<void(double)> &fortschritt)
{
    const qint64 groesse = QFileInfo(pfad).size();
    // Ceiling division. For example, 1,200,000 bytes gives 3 pieces of 524288, 524288 and 151424
    // bytes. An empty file still gets one piece, so a finished stream is still produced.
    const qsizetype anzahl = qMax<qsizetype>(1, (groesse + stueckGroesse - 1) / stueckGroesse);
    std::vector<Stueck> stuecke(static_cast<size_t>(anzahl));
    std::atomic<qsizetype> naechstes = 0;
    std::atomic<qsizetype> fertig = 0;
    std::atomic<bool> fehler = false;

    // Each thread reads its pieces through a file of its own: one pass over the file in all.
    const auto arbeite = [&](bool rufer) {
        QFile datei(pfad);
        if (!datei.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            fehler = true;
            return;
        }
        QByteArray eingabe(stueckGroesse, Qt::Uninitialized);
        Packer packer;
        // naechstes++ hands each index to exactly one thread. The loop stops taking pieces once
        // any thread has set fehler.
        for (qsizetype i; !fehler && (i = naechstes++) < anzahl;) {
            Stueck &s = stuecke[size_t(i)];
            const qint64 von = i * stueckGroesse;
            s.laenge = qMin(stueckGroesse, groesse - von);
            if (!datei.seek(von) || datei.read(eingabe.data(), s.laenge) != s.laenge
                || !packer.packe(eingabe.constData(), s.laenge, i + 1 == anzahl, s.daten)) {
                fehler = true;
                return;
            }
            s.crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(eingabe.constData()), uInt(s.laenge)));
            // Counts the pieces finished by all threads, so the share reported includes the
            // helpers' work.
            const qsizetype zahl = ++fertig;
            if (rufer && fortschritt)
                fortschritt(double(zahl) / double(anzahl));
        }
    };

    {
        // The jthreads join when this block ends, also while an exception from the calling thread
        // unwinds. Every piece is therefore done, or fehler is set, before stuecke is read below.
        std::vector<std::jthread> helfer;
        // The caller counts as one worker, so kerne - 1 helpers start, and there are never more
        // threads than pieces.
        const qsizetype kerne = qMin<qsizetype>(QThread::idealThreadCount(), anzahl);
        for (qsizetype k = 1; k < kerne; ++k)
            helfer.emplace_back([&arbeite, &fehler] {
                // Nothing may leave a thread of its own.
                try {
                    arbeite(false);
                } catch (...) {
                    fehler = true;
                }
            });
        try {
            arbeite(true);
        } catch (...) {
            fehler = true;
            throw;
        }
    }
    if (fehler)
        throw Fehler(u"„%1“ konnte nicht gelesen werden."_s.arg(pfad));

    VorgepackteDatei ergebnis;
    ergebnis.groesse = quint64(groesse);
    ergebnis.stuecke.reserve(anzahl);
    // Combining in piece order, with each piece's raw length, yields the CRC of the whole file
    // without reading it again.
    uLong crc = crc32(0, nullptr, 0);
    for (Stueck &s : stuecke) {
        crc = crc32_combine(crc, s.crc, s.laenge);
        ergebnis.stuecke.append(std::move(s.daten));
    }
    ergebnis.crc = quint32(crc);
    // Reports completion once all pieces are joined.
    if (fortschritt)
        fortschritt(1.0);
    return ergebnis;
}
