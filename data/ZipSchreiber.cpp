/*
 * Builds a new ZIP archive with libzip. The constructor opens the target for create and truncate,
 * and entries are added either as file paths or as pieces deflated beforehand. schliesse then
 * writes everything and pushes the file to disk. Added files are only registered as sources, and
 * libzip reads them during zip_close. Pre-packed entries go through the Vorgepackt callback
 * source. Any failure throws Fehler with libzip's message and cause, and the destructor discards
 * an archive that schliesse did not close.
 */
#include "ZipSchreiber.h"

#include "Datei.h"
#include "ZipQuelle.h"

#include <QDateTime>
#include <QFile>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace {

// Throws Fehler, not ZipFehler, because this is a failed write and not a fault of an archive being
// read.
[[noreturn]] void fehlgeschlagen(zip_error_t *fehler)
{
    throw Fehler(ZipQuelle::meldung(u"Die ZIP-Datei konnte nicht geschrieben werden"_s, fehler), ZipQuelle::ursache(fehler));
}

// Serves deflated pieces and says so, with their checksum and sizes, so libzip copies them unchanged.
struct Vorgepackt
{
    VorgepackteDatei datei;
    time_t zeit;
    zip_error_t fehler;
    qsizetype stueck = 0;
    qsizetype versatz = 0;

    static zip_int64_t rufe(void *selbst, void *daten, zip_uint64_t laenge, zip_source_cmd_t befehl)
    {
        auto *v = static_cast<Vorgepackt *>(selbst);
        switch (befehl) {
        case ZIP_SOURCE_OPEN:
            v->stueck = 0;
            v->versatz = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            zip_uint64_t gelesen = 0;
            auto *ziel = static_cast<char *>(daten);
            // Copies across piece boundaries until the buffer is full or the pieces run out.
            // Example: with pieces of 10 and 5 bytes and laenge 12, it copies 10, moves to the
            // second piece, copies 2 and returns 12. The next call returns 3 and the one after
            // returns 0, which libzip takes as the end.
            while (gelesen < laenge && v->stueck < v->datei.stuecke.size()) {
                const QByteArray &s = v->datei.stuecke[v->stueck];
                const zip_uint64_t n = qMin(laenge - gelesen, zip_uint64_t(s.size() - v->versatz));
                std::memcpy(ziel + gelesen, s.constData() + v->versatz, n);
                gelesen += n;
                v->versatz += qsizetype(n);
                if (v->versatz == s.size()) {
                    ++v->stueck;
                    v->versatz = 0;
                }
            }
            return zip_int64_t(gelesen);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            zip_stat_t *st = ZIP_SOURCE_GET_ARGS(zip_stat_t, daten, laenge, &v->fehler);
            if (!st)
                return -1;
            zip_stat_init(st);
            st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_MTIME;
            st->size = v->datei.groesse;
            st->comp_size = v->datei.gepackt();
            st->comp_method = ZIP_CM_DEFLATE;
            st->crc = v->datei.crc;
            st->mtime = v->zeit;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
            auto *a = ZIP_SOURCE_GET_ARGS(zip_file_attributes_t, daten, laenge, &v->fehler);
            if (!a)
                return -1;
            // As libzip marks its own fastest level; the file is the owner's only, as the database is.
            a->valid |= ZIP_FILE_ATTRIBUTES_HOST_SYSTEM | ZIP_FILE_ATTRIBUTES_EXTERNAL_FILE_ATTRIBUTES
                        | ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
            a->host_system = ZIP_OPSYS_UNIX;
            // The Unix mode sits in the upper 16 bits, where ZipLeser::istLink reads it from.
            a->external_file_attributes = zip_uint32_t(0100600) << 16;
            // The mask limits libzip's change to two bits, and the flags value sets only the upper
            // one of them.
            a->general_purpose_bit_flags = 2 << 1;
            a->general_purpose_bit_mask = 3 << 1;
            return sizeof(zip_file_attributes_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&v->fehler, daten, laenge);
        // The source owns v from its creation on; this command is the only place it is deleted
        // after that.
        case ZIP_SOURCE_FREE:
            zip_error_fini(&v->fehler);
            delete v;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_READABLE | ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_GET_FILE_ATTRIBUTES);
        default:
            zip_error_set(&v->fehler, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }
};

// zip_file_add does not take the source when it fails, so it is freed here before throwing. On
// success the archive owns it.
zip_uint64_t fuegeQuelleHinzu(zip_t *archiv, const QString &eintrag, zip_source_t *quelle)
{
    const zip_int64_t index = zip_file_add(archiv, eintrag.toUtf8().constData(), quelle, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(quelle);
        fehlgeschlagen(zip_get_error(archiv));
    }
    return zip_uint64_t(index);
}

} // namespace

ZipSchreiber::ZipSchreiber(const QString &pfad) : m_pfad(pfad)
{
    zip_error_t fehler;
    zip_error_init(&fehler);
    zip_source_t *quelle = ZipQuelle::datei(pfad, &fehler);
    if (quelle)
        m_zip = zip_open_from_source(quelle, ZIP_CREATE | ZIP_TRUNCATE, &fehler);
    if (!m_zip) {
        zip_source_free(quelle);
        Fehler f(ZipQuelle::meldung(u"Die ZIP-Datei konnte nicht angelegt werden"_s, &fehler), ZipQuelle::ursache(&fehler));
        zip_error_fini(&fehler);
        throw f;
    }
    zip_error_fini(&fehler);
}

ZipSchreiber::~ZipSchreiber()
{
    if (m_zip)
        zip_discard(m_zip);
}

void ZipSchreiber::fuegeDateiHinzu(const QString &eintrag, const QString &dateiPfad, Methode methode)
{
    zip_error_t fehler;
    zip_error_init(&fehler);
    zip_source_t *quelle = ZipQuelle::datei(dateiPfad, &fehler);
    if (!quelle) {
        Fehler f(ZipQuelle::meldung(u"„%1“ konnte nicht gelesen werden"_s.arg(dateiPfad), &fehler),
                 ZipQuelle::ursache(&fehler));
        zip_error_fini(&fehler);
        throw f;
    }
    zip_error_fini(&fehler);

    // The file is only registered here and is read when schliesse calls zip_close, so it must
    // still exist then.
    const zip_uint64_t index = fuegeQuelleHinzu(m_zip, eintrag, quelle);
    const zip_int32_t art = methode == Methode::Speichern ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    // The fastest level: a database packs in about a third of the default level's time and only some 15 %
    // larger, and the automatic backup makes the user wait for it at the start.
    const zip_uint32_t stufe = methode == Methode::Speichern ? 0 : 1;
    if (zip_set_file_compression(m_zip, index, art, stufe) != 0)
        fehlgeschlagen(zip_get_error(m_zip));
}

void ZipSchreiber::fuegeVorgepacktHinzu(const QString &eintrag, VorgepackteDatei datei)
{
    auto *v = new Vorgepackt;
    v->datei = std::move(datei);
    v->zeit = time_t(QDateTime::currentSecsSinceEpoch());
    zip_error_init(&v->fehler);
    zip_error_t fehler;
    zip_error_init(&fehler);
    // Until the source exists, v is deleted by hand. After that it is freed only through the
    // source's free command, also when fuegeQuelleHinzu fails.
    zip_source_t *quelle = zip_source_function_create(&Vorgepackt::rufe, v, &fehler);
    if (!quelle) {
        delete v;
        Fehler f(ZipQuelle::meldung(u"Die ZIP-Datei konnte nicht geschrieben werden"_s, &fehler));
        zip_error_fini(&fehler);
        throw f;
    }
    zip_error_fini(&fehler);
    fuegeQuelleHinzu(m_zip, eintrag, quelle);
}

void ZipSchreiber::schliesse(const std::function<void(double)> &fortschritt)
{
    if (fortschritt) {
        const auto melde = [](zip_t *, double anteil, void *f) {
            (*static_cast<const std::function<void(double)> *>(f))(anteil);
        };
        // Reports at every 1 % step. The state points to fortschritt, which outlives zip_close
        // because schliesse holds the reference throughout.
        zip_register_progress_callback_with_state(m_zip, 0.01, melde, nullptr,
                                                  const_cast<std::function<void(double)> *>(&fortschritt));
    }
    if (zip_close(m_zip) != 0)
        fehlgeschlagen(zip_get_error(m_zip));
    // zip_close has released the archive, so the destructor must not discard it. After a failed
    // close, m_zip stays set and the destructor discards it.
    m_zip = nullptr;
    // The finished file is opened again and handed to Datei::aufPlatte. A failure to open it or of
    // that call throws with the file's error text and cause.
    QFile datei(m_pfad);
    if (!datei.open(QIODevice::ReadWrite) || !Datei::aufPlatte(datei))
        throw Fehler(u"Die ZIP-Datei konnte nicht auf die Platte geschrieben werden: "_s + Datei::fehlerText(datei),
                     Fehlerursache::ausDatei(datei));
}
