#include "UpdatePaket.h"

#include "Fehler.h"
#include "Plattform.h"
#include "ZipLeser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace Update {

namespace {

// The entry's path below the target, or nothing when it is absolute or leads out of it. A backslash
// separates as on Windows, and a colon (a drive or a stream there) is never part of a safe path.
std::optional<QString> innerhalb(const QString &eintrag)
{
    QString p = eintrag;
    p.replace(u'\\', u'/');
    if (p.startsWith(u'/') || p.contains(u':'))
        return std::nullopt;
    QStringList teile;
    for (const QString &teil : p.split(u'/', Qt::SkipEmptyParts)) {
        if (teil == u"."_s)
            continue;
        if (teil == u".."_s) {
            if (teile.isEmpty())
                return std::nullopt;
            teile.removeLast();
            continue;
        }
        teile << teil;
    }
    return teile.join(u'/');
}

void ordner(const QString &pfad)
{
    if (!QDir().mkpath(pfad))
        throw Fehler(u"Der Ordner „%1“ konnte nicht angelegt werden."_s.arg(QDir::toNativeSeparators(pfad)));
}

} // namespace

void entpacke(const QString &archiv, const QString &ziel)
{
    const ZipLeser zip = ZipLeser::ausDatei(archiv);
    ordner(ziel);
    for (qint64 i = 0; i < zip.anzahl(); ++i) {
        const QString name = zip.name(i);
        const std::optional<QString> pfad = innerhalb(name);
        if (!pfad)
            throw Fehler(u"Das ZIP enthält einen unzulässigen Pfad: „%1“"_s.arg(name));
        // A link could point anywhere, and later entries would be written through it.
        if (zip.istLink(i))
            throw Fehler(u"Das ZIP enthält eine Verknüpfung: „%1“"_s.arg(name));
        const QString voll = ziel + u'/' + *pfad;
        if (name.endsWith(u'/') || name.endsWith(u'\\')) {
            ordner(voll);
            continue;
        }
        if (pfad->isEmpty())
            throw Fehler(u"Das ZIP enthält einen unzulässigen Pfad: „%1“"_s.arg(name));
        ordner(QFileInfo(voll).path());
        QFile datei(voll);
        if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Fehler(u"„%1“ konnte nicht geschrieben werden: %2"_s.arg(name, datei.errorString()));
        zip.entpacke(i, datei);
        if (!datei.flush())
            throw Fehler(u"„%1“ konnte nicht geschrieben werden: %2"_s.arg(name, datei.errorString()));
    }
}

QString findeQuelle(const QString &neu, const QString &exe)
{
    auto haelt = [&exe](const QString &ordner) { return QFileInfo(ordner + u'/' + exe).isFile(); };
    if (haelt(neu))
        return neu;
    const QDir dir(neu);
    for (const QString &unter : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted)) {
        const QString pfad = dir.filePath(unter);
        if (haelt(pfad))
            return pfad;
    }
    throw Fehler(u"Das ZIP enthält keine %1 — falsches Paket?"_s.arg(exe));
}

} // namespace Update
