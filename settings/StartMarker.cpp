#include "StartMarker.h"

#include "Datei.h"
#include "Fehler.h"
#include "Plattform.h"
#include "Repo.h"

#include <QFile>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace {

QString _marker(const QString &name)
{
    return Plattform::pfad(Plattform::dokumentePfad(), name);
}

// Replaces the marker as a whole and syncs it, so a crash right after leaves either the old or the new one.
void _schreibe(const QString &name)
{
    QSaveFile datei(_marker(name));
    if (!datei.open(QIODevice::WriteOnly))
        throw Fehler(u"Die Datei „%1“ konnte nicht geschrieben werden: %2"_s.arg(name, Datei::fehlerText(datei)));
    datei.write(Repo::_jetzt().toUtf8());
    if (!Datei::fertig(datei))
        throw Fehler(u"Die Datei „%1“ konnte nicht geschrieben werden: %2"_s.arg(name, Datei::fehlerText(datei)));
}

const QString agbName = u"korvi_agb_ok"_s;
const QString einrichtungName = u"korvi_einrichtung_ok"_s;

} // namespace

bool agbAkzeptiert() { return QFile::exists(_marker(agbName)); }
void setzeAgbAkzeptiert() { _schreibe(agbName); }

bool einrichtungErledigt() { return QFile::exists(_marker(einrichtungName)); }
void setzeEinrichtungErledigt() { _schreibe(einrichtungName); }
