/*
 * Builds a sketch export's PNG file name from the site name, turning blanks, control characters
 * and characters reserved in file names into underscores.
 */
#include "SkizzeExport.h"

using namespace Qt::Literals::StringLiterals;

QString skizzenExportName(const QString &name)
{
    QString teil = name.isEmpty() ? u"Baustelle"_s : name;
    for (QChar &c : teil) {
        if (c.isSpace() || c.category() == QChar::Other_Control || u"/\\:*?\"<>|"_s.contains(c))
            c = u'_';
    }
    return u"Skizze_"_s + teil + u".png"_s;
}
