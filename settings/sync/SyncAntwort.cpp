/*
 * Parses an HTTP/1.x answer incrementally from whatever byte slices arrive. nimm() buffers until
 * the blank line ending the head, then hands it to _kopf(). _kopf() counts interim 1xx answers,
 * refuses malformed or unsupported headers, and picks how the body ends: by length, by chunks, or
 * at connection close. _koerper() feeds body bytes through _text(), which enforces the size limit
 * and inflates gzip or deflate when announced. Any failure goes through _fehler(), which fixes the
 * state at Fehler with a reason and drops the buffers; ende() must be called at connection close
 * so a close-delimited body can finish.
 */
#include "SyncAntwort.h"

#include <QList>

#include <optional>

#include <zlib.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A chunk's size line, extensions included; real ones are a few bytes.
constexpr qsizetype maxStueckZeile = 1024;

// At most 18 digits keeps the result below 10^18, inside qint64, so the loop cannot overflow.
// Signs, spaces and empty text are refused.
std::optional<qint64> dezimal(QByteArrayView text)
{
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    qint64 n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// At most 15 hex digits, so the largest value is 16^15 - 1 = 2^60 - 1, well inside qint64.
std::optional<qint64> hexadezimal(QByteArrayView text)
{
    if (text.isEmpty() || text.size() > 15)
        return std::nullopt;
    qint64 n = 0;
    for (const char c : text) {
        int ziffer;
        if (c >= '0' && c <= '9')
            ziffer = c - '0';
        else if (c >= 'a' && c <= 'f')
            ziffer = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            ziffer = c - 'A' + 10;
        else
            return std::nullopt;
        n = n * 16 + ziffer;
    }
    return n;
}

// Strips one LF and then one CR, so both "x\r\n" and "x\n" give "x".
QByteArray ohneZeilenende(QByteArray zeile)
{
    if (zeile.endsWith('\n'))
        zeile.chop(1);
    if (zeile.endsWith('\r'))
        zeile.chop(1);
    return zeile;
}

} // namespace

// gzip or zlib-wrapped deflate, told apart by zlib from their headers.
struct SyncAntwort::Entpacker
{
    // Zero-initialised so that zlib uses its default allocators.
    z_stream z{};
    bool ende = false;

    Entpacker() { inflateInit2(&z, 15 + 32); }
    ~Entpacker() { inflateEnd(&z); }

    // Appends what `daten` unpacks to; false when they are no such stream or `ziel` would outgrow `max`.
    bool nimm(QByteArrayView daten, QByteArray &ziel, qsizetype max, bool &zuGross)
    {
        // Anything after the end of the compressed stream is ignored and counts as success.
        if (ende)
            return true;
        char raus[4096];
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(daten.data()));
        z.avail_in = uInt(daten.size());
        // Repeats while a step fills the 4 KiB output buffer completely. A partly filled buffer
        // means zlib has consumed all input for now.
        do {
            z.next_out = reinterpret_cast<Bytef *>(raus);
            z.avail_out = sizeof raus;
            const int r = inflate(&z, Z_NO_FLUSH);
            // Z_BUF_ERROR only means no progress was possible with the input so far, so it is not
            // treated as a failure.
            if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR)
                return false;
            const qsizetype n = qsizetype(sizeof raus - z.avail_out);
            // The limit is checked before appending, so the target never grows past max.
            if (ziel.size() + n > max) {
                zuGross = true;
                return false;
            }
            ziel.append(raus, n);
            if (r == Z_STREAM_END) {
                ende = true;
                break;
            }
        } while (z.avail_out == 0);
        return true;
    }
};

SyncAntwort::SyncAntwort(qsizetype maxKopf, qsizetype maxText) : m_maxKopf(maxKopf), m_maxText(maxText) {}

SyncAntwort::~SyncAntwort() = default;

QString SyncAntwort::zuGross() { return u"Die Antwort des Empfängers ist zu groß."_s; }
QString SyncAntwort::unlesbar() { return u"Die Antwort des Empfängers ist unlesbar."_s; }
QString SyncAntwort::abgebrochen() { return u"Die Antwort des Empfängers brach ab."_s; }

SyncAntwort::Stand SyncAntwort::_fehler(const QString &grund)
{
    m_stand = Stand::Fehler;
    m_fehler = grund;
    m_teil = Teil::Aus;
    m_puffer.clear();
    m_text.clear();
    return m_stand;
}

SyncAntwort::Stand SyncAntwort::_fertig()
{
    // A compressed body whose framing completed but whose stream did not reach its end is
    // unreadable.
    if (m_entpacker && !m_entpacker->ende)
        return _fehler(unlesbar());
    m_stand = Stand::Fertig;
    m_teil = Teil::Aus;
    return m_stand;
}

SyncAntwort::Stand SyncAntwort::nimm(QByteArrayView daten)
{
    // Bytes after the head of an answer go on from a copy of their own.
    QByteArray rest;
    while (m_stand == Stand::Offen && !daten.isEmpty()) {
        if (m_teil != Teil::Kopf) {
            if (!_koerper(daten))
                return m_stand;
            continue;
        }
        const qsizetype alt = m_puffer.size();
        m_puffer.append(daten);
        daten = {};
        // The search starts 3 bytes before the new data, so a terminator split across deliveries
        // is still found, such as "\r\n\r" followed by "\n". Both LF LF and LF CR LF end the head,
        // whichever comes first.
        const qsizetype ab = qMax<qsizetype>(0, alt - 3);
        const qsizetype lf = m_puffer.indexOf("\n\n", ab);
        const qsizetype crlf = m_puffer.indexOf("\n\r\n", ab);
        qsizetype ende = -1;
        if (lf >= 0 && (crlf < 0 || lf < crlf))
            ende = lf + 2;
        else if (crlf >= 0)
            ende = crlf + 3;
        // Until the end is found, the whole buffer counts against m_maxKopf. Once it is found,
        // only the head counts, so body bytes in the same delivery cannot make the head too large.
        if (ende < 0 ? m_puffer.size() > m_maxKopf : ende > m_maxKopf)
            return _fehler(zuGross());
        if (ende < 0)
            break;
        // m_puffer is cut to the head for _kopf(), and the body bytes already received go round
        // the loop again as daten.
        rest = m_puffer.mid(ende);
        m_puffer.truncate(ende);
        if (!_kopf())
            return m_stand;
        daten = rest;
    }
    return m_stand;
}

SyncAntwort::Stand SyncAntwort::ende()
{
    if (m_stand != Stand::Offen)
        return m_stand;
    if (m_teil == Teil::BisEnde)
        return _fertig();
    return _fehler(abgebrochen());
}

bool SyncAntwort::_kopf()
{
    // Splitting on LF and then stripping CR per line accepts both bare-LF and CRLF heads. Trailing
    // empty lines are skipped below.
    QList<QByteArray> zeilen = m_puffer.split('\n');
    m_puffer.clear();
    for (QByteArray &z : zeilen)
        z = ohneZeilenende(z);
    const QByteArray &erste = zeilen.constFirst();
    // "HTTP/1.x 200" and an optional reason.
    if (erste.size() < 12 || !erste.startsWith("HTTP/1.") || erste[8] != ' '
        || (erste.size() > 12 && erste[12] != ' ')) {
        _fehler(unlesbar());
        return false;
    }
    const std::optional<qint64> status = dezimal(QByteArrayView(erste).sliced(9, 3));
    if (!status || *status < 100) {
        _fehler(unlesbar());
        return false;
    }
    // Interim answers (100 to 199 except 101) are counted and their head discarded. m_teil stays
    // at Kopf, so nimm() parses the next head from the same stream.
    if (*status < 200 && *status != 101) {
        ++m_zwischen;
        return true;
    }
    // 101 switches away from HTTP, so it counts as unreadable.
    if (*status == 101) {
        _fehler(unlesbar());
        return false;
    }

    std::optional<qint64> laenge;
    bool stueckweise = false;
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const QByteArray &z = zeilen[i];
        if (z.isEmpty())
            continue;
        const qsizetype doppelpunkt = z.indexOf(':');
        // Lines without a name, or starting with a space or tab, are refused.
        if (doppelpunkt <= 0 || z[0] == ' ' || z[0] == '\t') {
            _fehler(unlesbar());
            return false;
        }
        const QByteArray name = z.left(doppelpunkt).trimmed().toLower();
        // Values are lowered so that "Chunked" or "GZIP" match too.
        const QByteArray wert = z.mid(doppelpunkt + 1).trimmed().toLower();
        if (name == "content-length") {
            const std::optional<qint64> n = dezimal(wert);
            // A repeated Content-Length is accepted only with the same value.
            if (!n || (laenge && *laenge != *n)) {
                _fehler(unlesbar());
                return false;
            }
            laenge = n;
        } else if (name == "transfer-encoding") {
            if (wert != "chunked") {
                _fehler(unlesbar());
                return false;
            }
            stueckweise = true;
        } else if (name == "content-encoding") {
            if (wert == "gzip" || wert == "x-gzip" || wert == "deflate") {
                // A second compression header would mean layered encoding, which is refused.
                if (m_entpacker) {
                    _fehler(unlesbar());
                    return false;
                }
                m_entpacker = std::make_unique<Entpacker>();
            } else if (wert != "identity") {
                _fehler(unlesbar());
                return false;
            }
        }
    }

    m_status = int(*status);
    // 204 and 304 carry no body, so the answer is complete at the head whatever the headers said.
    // Returning false stops nimm() from reading further.
    if (m_status == 204 || m_status == 304) {
        _fertig();
        return false;
    }
    // Chunked framing takes precedence when Content-Length is present as well.
    if (stueckweise) {
        m_teil = Teil::StueckKopf;
    } else if (laenge) {
        if (*laenge > m_maxText) {
            _fehler(zuGross());
            return false;
        }
        if (*laenge == 0) {
            _fertig();
            return false;
        }
        m_rest = *laenge;
        m_teil = Teil::Laenge;
    } else {
        // With neither header, the body runs until the connection closes, and only ende() can
        // finish it.
        m_teil = Teil::BisEnde;
    }
    return true;
}

bool SyncAntwort::_text(QByteArrayView roh)
{
    // m_roh counts bytes as received, before inflating. The same m_maxText caps this raw count
    // and, through Entpacker, the unpacked text.
    m_roh += roh.size();
    if (m_roh > m_maxText) {
        _fehler(zuGross());
        return false;
    }
    if (!m_entpacker) {
        m_text.append(roh);
        return true;
    }
    bool zuViel = false;
    if (!m_entpacker->nimm(roh, m_text, m_maxText, zuViel)) {
        _fehler(zuViel ? zuGross() : unlesbar());
        return false;
    }
    return true;
}

// Takes what it can of `daten` for the body and moves the view past it; false once the answer is decided.
bool SyncAntwort::_koerper(QByteArrayView &daten)
{
    switch (m_teil) {
    case Teil::Laenge:
    case Teil::Stueck: {
        // For example, with m_rest at 10 and 25 bytes arriving, 10 go to the body and 15 stay in
        // daten for the next part.
        const qsizetype n = qsizetype(qMin<qint64>(m_rest, daten.size()));
        if (!_text(daten.first(n)))
            return false;
        daten = daten.sliced(n);
        m_rest -= n;
        if (m_rest == 0) {
            if (m_teil == Teil::Laenge) {
                _fertig();
                return false;
            }
            m_teil = Teil::StueckEnde;
        }
        return true;
    }
    case Teil::BisEnde: {
        const bool gut = _text(daten);
        daten = {};
        return gut;
    }
    case Teil::StueckKopf:
    case Teil::StueckEnde:
    case Teil::Nachspann: {
        const qsizetype lf = daten.indexOf('\n');
        // Takes only up to and including the first LF, so each line-based part consumes one line
        // and the loop in nimm() passes on the rest.
        const qsizetype n = lf < 0 ? daten.size() : lf + 1;
        m_puffer.append(daten.first(n));
        daten = daten.sliced(n);
        // Each trailer line is held to the head's limit. A size line over 1024 bytes counts as
        // malformed rather than too large.
        const qsizetype grenze = m_teil == Teil::Nachspann ? m_maxKopf : maxStueckZeile;
        if (m_puffer.size() > grenze) {
            _fehler(m_teil == Teil::Nachspann ? zuGross() : unlesbar());
            return false;
        }
        if (lf < 0)
            return true;
        const QByteArray zeile = ohneZeilenende(m_puffer);
        m_puffer.clear();
        // After a chunk's data the next line must be empty, closing that chunk.
        if (m_teil == Teil::StueckEnde) {
            if (!zeile.isEmpty()) {
                _fehler(unlesbar());
                return false;
            }
            m_teil = Teil::StueckKopf;
            return true;
        }
        if (m_teil == Teil::Nachspann) {
            // An empty trailer line ends the chunked body; other trailer lines are read and
            // dropped.
            if (zeile.isEmpty()) {
                _fertig();
                return false;
            }
            return true;
        }
        // Extensions after ';' are ignored. For example, "1a;x=y" gives a chunk of 26 bytes.
        const qsizetype semikolon = zeile.indexOf(';');
        const std::optional<qint64> groesse =
            hexadezimal(zeile.left(semikolon < 0 ? zeile.size() : semikolon).trimmed());
        if (!groesse) {
            _fehler(unlesbar());
            return false;
        }
        // Checked from the size line alone, so an oversized chunk is refused before its data
        // arrives.
        if (m_roh + *groesse > m_maxText) {
            _fehler(zuGross());
            return false;
        }
        m_rest = *groesse;
        // A chunk of size zero is the last one and leads to the trailer.
        m_teil = m_rest == 0 ? Teil::Nachspann : Teil::Stueck;
        return true;
    }
    case Teil::Kopf:
    case Teil::Aus:
        break;
    }
    return false;
}
