/*
 * Makes a section heading whose visible text is in capitals, while its accessible name keeps the
 * original case so a screen reader reads the words rather than letters; the label is also marked
 * as a heading.
 */
#include "AbschnittsTitel.h"

#include "Bedienzugang.h"
#include "RollenLabel.h"

QLabel *abschnittsTitel(const QString &titel)
{
    auto *l = new RollenLabel(titel.toUpper(), [](const FarbRollen &r) { return r.primary; });
    l->setzeSchrift(12, QFont::Bold);
    QFont f = l->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    l->setFont(f);
    l->setAccessibleName(titel);
    Zugang::alsUeberschrift(l);
    l->setContentsMargins(4, 0, 4, 8);
    return l;
}
