/*
 * Reads, makes and stores the installation identifier in a file in the documents folder. geraeteId
 * returns the stored one and otherwise stores a new one. speichereGeraeteId reads the file again
 * first, so an identifier already on disk wins over the one passed in.
 */
#include "GeraeteId.h"

#include "Datei.h"
#include "Fehler.h"
#include "Plattform.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString dateiName = u"korvi_geraet_id"_s;

QString datei() { return Plattform::pfad(Plattform::dokumentePfad(), dateiName); }

} // namespace

std::optional<QString> gespeicherteGeraeteId()
{
    QFile f(datei());
    if (!f.exists())
        return std::nullopt;
    // A file that exists but cannot be read throws instead of counting as missing, so no second
    // identifier is made over it.
    if (!f.open(QIODevice::ReadOnly))
        throw Fehler(u"Die Datei „%1“ ist nicht lesbar: %2"_s.arg(dateiName, Datei::fehlerText(f)));
    const QString id = QString::fromUtf8(f.readAll()).trimmed();
    if (id.isEmpty())
        return std::nullopt;
    return id;
}

QString neueGeraeteId()
{
    // Crockford's base 32: no I, L, O or U, so nothing reads as 1, 0 or a word.
    static constexpr char16_t zeichen[] = u"0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    QString id = u"QX"_s;
    QRandomGenerator *quelle = QRandomGenerator::system();
    // Twelve characters, each one of 32, give 32^12 = 2^60 identifiers; bounded(32) picks 0 to 31
    // and so never reaches the string's terminator.
    for (int gruppe = 0; gruppe < 3; ++gruppe) {
        id += u'-';
        for (int i = 0; i < 4; ++i)
            id += QChar(zeichen[quelle->bounded(32)]);
    }
    return id;
}

QString speichereGeraeteId(const QString &id)
{
    if (const std::optional<QString> vorhanden = gespeicherteGeraeteId())
        return *vorhanden;
    // QSaveFile writes to a temporary file, so a failed write leaves no partial identifier file.
    QSaveFile f(datei());
    if (!f.open(QIODevice::WriteOnly))
        throw Fehler(u"Die Datei „%1“ konnte nicht geschrieben werden: %2"_s.arg(dateiName, Datei::fehlerText(f)));
    f.write(id.toUtf8());
    if (!Datei::fertig(f))
        throw Fehler(u"Die Datei „%1“ konnte nicht geschrieben werden: %2"_s.arg(dateiName, Datei::fehlerText(f)));
    return id;
}

QString geraeteId()
{
    if (const std::optional<QString> vorhanden = gespeicherteGeraeteId())
        return *vorhanden;
    return speichereGeraeteId(neueGeraeteId());
}
