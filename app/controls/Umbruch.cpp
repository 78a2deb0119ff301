/*
 * Breaks a plain text into the lines it takes at a pixel width, laying it out with QTextLayout one
 * line per loop pass. At the allowed line count it stops with an elided last line.
 */
#include "Umbruch.h"

#include <QFontMetrics>
#include <QTextLayout>

using namespace Qt::Literals::StringLiterals;

QStringList umbrecheText(const QString &text, const QFont &schrift, int breite, int hoechstens)
{
    if (text.isEmpty())
        return {};
    breite = qMax(1, breite);
    QString zeilen = text;
    zeilen.replace(u"\r\n"_s, u"\n"_s);
    // QTextLayout forces a break only at LineSeparator, so each typed break becomes one; CRLF is
    // merged first so it gives a single break.
    zeilen.replace(u'\n', QChar::LineSeparator);
    QTextLayout satz(zeilen, schrift);
    QTextOption art;
    art.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    satz.setTextOption(art);
    QStringList ergebnis;
    satz.beginLayout();
    for (QTextLine zeile = satz.createLine(); zeile.isValid(); zeile = satz.createLine()) {
        zeile.setLineWidth(breite);
        // With hoechstens 3, two lines are laid out normally and the third holds all the rest.
        if (hoechstens > 0 && ergebnis.size() == hoechstens - 1) {
            // The last line shown takes the rest of the text, on one line and cut.
            QString rest = zeilen.mid(zeile.textStart());
            rest.replace(QChar::LineSeparator, u' ');
            const QString gekuerzt = QFontMetrics(schrift).elidedText(rest, Qt::ElideRight, breite);
            ergebnis << gekuerzt;
            break;
        }
        QString teil = zeilen.mid(zeile.textStart(), zeile.textLength());
        teil.remove(QChar::LineSeparator);
        ergebnis << teil;
    }
    satz.endLayout();
    return ergebnis;
}
