/*
 * Registers the bundled fonts from the resources and makes Roboto at 14 pixels the application
 * font; the two helpers build fonts at a pixel size and weight.
 */
#include "Schriften.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

using namespace Qt::Literals::StringLiterals;

void Schriften::laden()
{
    // A file that fails to load returns -1 and is skipped without notice; its family is then not
    // available.
    for (const QString &datei :
         {u":/assets/fonts/Roboto-Regular.ttf"_s, u":/assets/fonts/Roboto-Medium.ttf"_s, u":/assets/fonts/Roboto-Bold.ttf"_s,
          u":/assets/fonts/Roboto-Black.ttf"_s, u":/assets/fonts/MaterialIcons-Regular.ttf"_s})
        QFontDatabase::addApplicationFont(datei);
#ifdef Q_OS_WIN
    // The generic family the part codes name is fontconfig's; Windows knows no such name and would
    // fall back to a serif face.
    if (QFontDatabase::addApplicationFont(u":/assets/fonts/DejaVuSansMono-Bold.ttf"_s) >= 0)
        QFont::insertSubstitution(u"monospace"_s, u"DejaVu Sans Mono"_s);
#endif
    QFont f(u"Roboto"_s);
    f.setPixelSize(14);
    QApplication::setFont(f);
}

QFont Schriften::beschriftung(QFont basis)
{
    // Only size and weight are replaced; family and other settings of basis stay.
    basis.setPixelSize(14);
    basis.setWeight(QFont::Medium);
    return basis;
}

QFont Schriften::inPixeln(int pixel, QFont::Weight gewicht, qreal buchstabenAbstand)
{
    QFont f;
    f.setPixelSize(pixel);
    f.setWeight(gewicht);
    // Zero leaves the font's default spacing untouched.
    if (buchstabenAbstand != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, buchstabenAbstand);
    return f;
}
