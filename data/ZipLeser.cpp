/*
 * Opens a ZIP archive read-only from a file and answers questions about its entries by index:
 * count, name, declared size, lookup by name, link status and the unpacked bytes. ausDatei is the
 * only way to get a reader, and the libzip handle it wraps is used by every method and discarded
 * by the destructor. Faults of the archive raise ZipFehler; only a refused write in entpacke
 * raises plain Fehler.
 */
#include "ZipLeser.h"

#include "Datei.h"
#include "ZipQuelle.h"

#include <QIODevice>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Bytes per zip_fread in entpacke: 256 KiB, so one buffer of this size is all the entry data held
// at a time.
constexpr qint64 blockGroesse = 256 * 1024;

// libzip's error of the archive, owned for the length of one call.
struct ZipError
{
    zip_error_t e;
    ZipError() { zip_error_init(&e); }
    ~ZipError() { zip_error_fini(&e); }
};

[[noreturn]] void nichtLesbar(zip_error_t *fehler)
{
    throw ZipFehler(ZipQuelle::meldung(u"Die ZIP-Datei ist nicht lesbar"_s, fehler), ZipQuelle::ursache(fehler));
}

} // namespace

// Takes the handle and leaves the other reader with null, so only one of the two discards it.
ZipLeser::ZipLeser(ZipLeser &&anderer) noexcept
    : m_zip(std::exchange(anderer.m_zip, nullptr))
{
}

ZipLeser::~ZipLeser()
{
    if (m_zip)
        zip_discard(m_zip);
}

// If zip_open_from_source fails, the source is still the caller's, so it is freed here before
// throwing. ZIP_CHECKCONS makes the open check the archive's consistency.
ZipLeser ZipLeser::ausDatei(const QString &pfad)
{
    ZipError fehler;
    zip_source_t *quelle = ZipQuelle::datei(pfad, &fehler.e);
    if (!quelle)
        nichtLesbar(&fehler.e);
    zip *archiv = zip_open_from_source(quelle, ZIP_RDONLY | ZIP_CHECKCONS, &fehler.e);
    if (!archiv) {
        zip_source_free(quelle);
        nichtLesbar(&fehler.e);
    }
    return ZipLeser(archiv);
}

qint64 ZipLeser::anzahl() const
{
    return zip_get_num_entries(m_zip, 0);
}

QString ZipLeser::name(qint64 index) const
{
    const char *n = zip_get_name(m_zip, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
    return n ? QString::fromUtf8(n) : QString();
}

quint64 ZipLeser::groesse(qint64 index) const
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &st) != 0)
        nichtLesbar(zip_get_error(m_zip));
    // An entry whose size libzip does not report counts as 0, so entpacke then rejects any byte of
    // it.
    return (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
}

std::optional<qint64> ZipLeser::finde(const QString &name) const
{
    const zip_int64_t i = zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_ENC_GUESS);
    if (i < 0)
        return std::nullopt;
    return i;
}

bool ZipLeser::istLink(qint64 index) const
{
    zip_uint8_t system = 0;
    zip_uint32_t attribute = 0;
    if (zip_file_get_external_attributes(m_zip, static_cast<zip_uint64_t>(index), 0, &system, &attribute) != 0)
        nichtLesbar(zip_get_error(m_zip));
    // Unix tools keep the file mode in the upper half of the external attributes.
    constexpr zip_uint32_t art = 0170000, link = 0120000;
    // Entries from other hosts are never links. For a Unix entry, the file-type bits of the mode
    // are compared with the link type.
    return system == ZIP_OPSYS_UNIX && ((attribute >> 16) & art) == link;
}

void ZipLeser::entpacke(qint64 index, QIODevice &ziel) const
{
    const QString eintrag = name(index);
    const quint64 erwartet = groesse(index);
    auto beschaedigt = [&](zip_error_t *fehler) {
        return ZipFehler(ZipQuelle::meldung(u"Der Eintrag „%1“ ist beschädigt"_s.arg(eintrag), fehler));
    };

    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> datei(
        zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0), &zip_fclose);
    if (!datei)
        throw beschaedigt(zip_get_error(m_zip));

    QByteArray puffer(blockGroesse, Qt::Uninitialized);
    quint64 gelesen = 0;
    // Example: a declared size of 300 KiB reads 262144 bytes, then 45056, then 0, which ends the
    // loop with gelesen equal to erwartet. A bad checksum shows up as a negative count from
    // zip_fread.
    for (;;) {
        const zip_int64_t n = zip_fread(datei.get(), puffer.data(), static_cast<zip_uint64_t>(puffer.size()));
        if (n < 0)
            throw beschaedigt(zip_file_get_error(datei.get()));
        if (n == 0)
            break;
        gelesen += static_cast<quint64>(n);
        // The declared sizes are what the caller checked its limits against; data beyond them is a bomb.
        if (gelesen > erwartet)
            throw ZipFehler(u"Der Eintrag „%1“ ist größer als angegeben."_s.arg(eintrag));
        if (ziel.write(puffer.constData(), n) != n)
            throw Fehler(u"„%1“ konnte nicht geschrieben werden: %2"_s.arg(eintrag, Datei::fehlerText(ziel)));
    }
    // Fewer bytes than declared are a damaged entry too.
    if (gelesen != erwartet)
        throw ZipFehler(u"Der Eintrag „%1“ ist unvollständig."_s.arg(eintrag));
}
