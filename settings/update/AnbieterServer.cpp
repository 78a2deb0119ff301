/*
 * Works out the provider server's base address, read anew on each call: the trimmed text of the
 * file in the documents folder when it exists and is not blank, else the platform's default.
 * Either must be a strict https URL with a host and no query or fragment, and adresse joins a path
 * onto that base.
 */
#include "AnbieterServer.h"

#include "Fehler.h"
#include "Plattform.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace AnbieterServer {

QUrl basis()
{
    QString text = Plattform::standardServer();
    QFile datei(Plattform::pfad(Plattform::dokumentePfad(), dateiName));
    if (datei.exists()) {
        if (!datei.open(QIODevice::ReadOnly))
            throw Fehler(u"Die Datei „%1“ ist nicht lesbar: %2"_s.arg(dateiName, datei.errorString()));
        const QString eigene = QString::fromUtf8(datei.readAll()).trimmed();
        if (!eigene.isEmpty())
            text = eigene;
    }
    const QUrl url(text, QUrl::StrictMode);
    // Plain http would let anyone on the way hand out an update or read the feedback.
    if (!url.isValid() || url.scheme() != u"https"_s || url.host().isEmpty() || url.hasQuery() || url.hasFragment())
        throw Fehler(u"Die Serveradresse „%1“ ist keine https-Adresse."_s.arg(text));
    return url;
}

QUrl adresse(const QString &pfad)
{
    QUrl url = basis();
    QString basisPfad = url.path();
    while (basisPfad.endsWith(u'/'))
        basisPfad.chop(1);
    url.setPath(basisPfad + pfad);
    return url;
}

} // namespace AnbieterServer
