/*
 * Gives the company address as lines, preferring the separate street, postcode and place fields
 * over the free-text address, and splits a free-text address into those three parts.
 */
#include "Firma.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

bool Firma::hatStrukturierteAdresse() const
{
    return !firma_strasse.isEmpty() || !firma_plz.isEmpty() || !firma_ort.isEmpty();
}

QStringList Firma::adresseZeilen() const
{
    QStringList zeilen;
    if (hatStrukturierteAdresse()) {
        if (!firma_strasse.isEmpty())
            zeilen << firma_strasse;
        // With no postcode, " Berlin" trims to "Berlin"; with neither postcode nor place, the line
        // is dropped.
        const QString ortZeile = (firma_plz + u' ' + firma_ort).trimmed();
        if (!ortZeile.isEmpty())
            zeilen << ortZeile;
        return zeilen;
    }
    for (const QString &teil : firma_adresse.split(u'\n')) {
        const QString t = teil.trimmed();
        if (!t.isEmpty())
            zeilen << t;
    }
    return zeilen;
}

QString Firma::adresseEinzeilig() const
{
    return adresseZeilen().join(u", "_s);
}

AdressTeile zerlegeAdresse(const QString &text)
{
    // \d is meant as the ASCII digits only, hence the explicit classes.
    static const QRegularExpression trenner(u"[\\n,]"_s);
    static const QRegularExpression einTeil(u"^(.*?)[\\s]+([0-9]{5})\\s+(.+)$"_s);
    static const QRegularExpression ortTeil(u"^([0-9]{4,5})\\s+(.+)$"_s);

    QStringList teile;
    for (const QString &t : text.split(trenner)) {
        const QString s = t.trimmed();
        if (!s.isEmpty())
            teile << s;
    }
    if (teile.isEmpty())
        return {};
    // A single part such as "Hauptstr. 5 12345 Berlin" splits at a five-digit postcode; without
    // one, the whole text becomes the street.
    if (teile.size() == 1) {
        const auto m = einTeil.match(teile.first());
        if (m.hasMatch())
            return {m.captured(1).trimmed(), m.captured(2), m.captured(3).trimmed()};
        return {teile.first(), {}, {}};
    }
    AdressTeile a;
    // Every part but the last is street, so "Hof 2, Haus B, 1010 Wien" gives street "Hof 2, Haus
    // B", postcode "1010" and place "Wien".
    a.strasse = teile.mid(0, teile.size() - 1).join(u", "_s);
    const auto m = ortTeil.match(teile.last());
    if (m.hasMatch()) {
        a.plz = m.captured(1);
        a.ort = m.captured(2);
    } else {
        a.ort = teile.last();
    }
    return a;
}
