#include "ZipSchreiber.h"

#include "Datei.h"
#include "ZipQuelle.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

[[noreturn]] void fehlgeschlagen(zip_error_t *fehler)
{
    throw Fehler(u"Die ZIP-Datei konnte nicht geschrieben werden (%1)."_s.arg(ZipQuelle::fehlerText(fehler)));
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
        const QString text = ZipQuelle::fehlerText(&fehler);
        zip_error_fini(&fehler);
        throw Fehler(u"Die ZIP-Datei konnte nicht angelegt werden (%1)."_s.arg(text));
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
        const QString text = ZipQuelle::fehlerText(&fehler);
        zip_error_fini(&fehler);
        throw Fehler(u"„%1“ konnte nicht gelesen werden (%2)."_s.arg(dateiPfad, text));
    }
    zip_error_fini(&fehler);

    const zip_int64_t index = zip_file_add(m_zip, eintrag.toUtf8().constData(), quelle, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(quelle);
        fehlgeschlagen(zip_get_error(m_zip));
    }
    const zip_int32_t art = methode == Methode::Speichern ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    // The fastest level: a database packs in about a third of the default level's time and only some 15 %
    // larger, and the automatic backup makes the user wait for it at the start.
    const zip_uint32_t stufe = methode == Methode::Speichern ? 0 : 1;
    if (zip_set_file_compression(m_zip, static_cast<zip_uint64_t>(index), art, stufe) != 0)
        fehlgeschlagen(zip_get_error(m_zip));
}

void ZipSchreiber::schliesse(const std::function<void(double)> &fortschritt)
{
    if (fortschritt) {
        const auto melde = [](zip_t *, double anteil, void *f) {
            (*static_cast<const std::function<void(double)> *>(f))(anteil);
        };
        zip_register_progress_callback_with_state(m_zip, 0.01, melde, nullptr,
                                                  const_cast<std::function<void(double)> *>(&fortschritt));
    }
    if (zip_close(m_zip) != 0)
        fehlgeschlagen(zip_get_error(m_zip));
    m_zip = nullptr;
    QFile datei(m_pfad);
    if (!datei.open(QIODevice::ReadWrite) || !Datei::aufPlatte(datei))
        throw Fehler(u"Die ZIP-Datei konnte nicht auf die Platte geschrieben werden: "_s + datei.errorString());
}
