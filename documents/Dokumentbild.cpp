#include "Dokumentbild.h"

#include "Repo.h"

using namespace Qt::Literals::StringLiterals;

std::optional<QImage> _logo()
{
    try {
        const auto pfad = Repo::i().bildVollpfad(Repo::i().einstellung(u"firma_logo"_s));
        if (pfad) {
            QImage bild(*pfad);
            if (!bild.isNull())
                return bild;
        }
    } catch (const std::exception &) {
        // A logo that cannot be read gives way to the default one.
    }
    QImage standard(u":/assets/logo.png"_s);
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
