#include "Dokumentbild.h"

#include "Repo.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>

using namespace Qt::Literals::StringLiterals;

namespace {

// The picture of a file as last decoded: every invoice would otherwise decode the same logo again while
// the user waits for it.
QImage gelesen(const QString &pfad)
{
    static QMutex schutz;
    static QString letzterPfad;
    static QDateTime letzteAenderung;
    static qint64 letzteGroesse = -1;
    static QImage letztesBild;
    const QFileInfo info(pfad);
    const QDateTime aenderung = info.lastModified();
    const qint64 groesse = info.size();
    {
        const QMutexLocker sperre(&schutz);
        if (pfad == letzterPfad && aenderung == letzteAenderung && groesse == letzteGroesse)
            return letztesBild;
    }
    const QImage bild(pfad);
    const QMutexLocker sperre(&schutz);
    letzterPfad = pfad;
    letzteAenderung = aenderung;
    letzteGroesse = groesse;
    letztesBild = bild;
    return bild;
}

} // namespace

std::optional<QImage> _logo()
{
    try {
        const auto pfad = Repo::i().bildVollpfad(Repo::i().einstellung(u"firma_logo"_s));
        if (pfad) {
            const QImage bild = gelesen(*pfad);
            if (!bild.isNull())
                return bild;
        }
    } catch (const std::exception &) {
        // A logo that cannot be read gives way to the default one.
    }
    static const QImage standard(u":/assets/logo.png"_s);
    if (standard.isNull())
        return std::nullopt;
    return standard;
}

Dokumentbild ladeDokumentbild()
{
    Dokumentbild b;
    b.akzent = _ladeAkzent();
    b.logo = _logo();
    b.schriften = ladeSchriften();
    return b;
}
