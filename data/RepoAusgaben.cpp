// Expenses and trips: the list, the sums and the writes with their receipt photos.

#include "Repo.h"

#include "Fehler.h"
#include "Sql.h"

using namespace Qt::Literals::StringLiterals;

QList<AusgabeInfo> Repo::ausgabenListe(int limit)
{
    return Sql::liste<AusgabeInfo>(_d(),
                                   u"SELECT a.*, ba.name AS ba_name, m.name AS m_name FROM ausgaben a "
                                   u"LEFT JOIN baustellen ba ON ba.id = a.baustelle_id "
                                   u"LEFT JOIN mitarbeiter m ON m.id = a.mitarbeiter_id "
                                   u"ORDER BY a.datum DESC, a.id DESC LIMIT "_s
                                       + QString::number(limit));
}

qint64 Repo::speichereAusgabe(const Ausgabe &ausgabe)
{
    if (!ausgabe.id) {
        const qint64 id = Sql::einfuegen(_d(), u"ausgaben"_s, ausgabe.toMap());
        _benachrichtige();
        return id;
    }
    const std::optional<QString> alt =
        Sql::optText(Sql::wert(_d(), u"SELECT beleg_datei FROM ausgaben WHERE id = ?"_s, {*ausgabe.id}));
    _speichereZeile(u"ausgaben"_s, ausgabe.toMap(), ausgabe.id);
    // The row is written; a photo that then cannot be deleted stays behind as a stray file.
    if (alt && alt != ausgabe.beleg_datei)
        _loescheBilderDanach({*alt});
    _benachrichtige();
    return *ausgabe.id;
}

void Repo::loescheAusgabe(const Ausgabe &ausgabe)
{
    _loescheZeile(u"ausgaben"_s, ausgabe.id.value_or(-1));
    if (ausgabe.beleg_datei)
        _loescheBilderDanach({*ausgabe.beleg_datei});
    _benachrichtige();
}

double Repo::ausgabenSumme(const QString &datumPraefix)
{
    // A range of the day texts, which the date index serves.
    return Sql::wert(_d(), u"SELECT COALESCE(SUM(betrag), 0) FROM ausgaben WHERE datum >= ? AND datum < ?"_s,
                     {datumPraefix, Sql::praefixEnde(datumPraefix)})
        .toDouble();
}
