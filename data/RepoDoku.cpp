// Site documentation: acceptances, site photos and sketches.

#include "Repo.h"

#include "Sql.h"

using namespace Qt::Literals::StringLiterals;

// Newest first, with id breaking ties between equal dates.
QList<Abnahme> Repo::abnahmen(qint64 baustelleId)
{
    return Sql::liste<Abnahme>(_d(), u"SELECT * FROM abnahmen WHERE baustelle_id = ? ORDER BY datum DESC, id DESC"_s,
                               {baustelleId});
}

qint64 Repo::speichereAbnahme(const Abnahme &abnahme)
{
    QVariantMap zeile = abnahme.toMap();
    // Only a new acceptance without its own created_at gets the current time. An edited one keeps
    // what it carries.
    if (!abnahme.id && abnahme.created_at.isEmpty())
        zeile.insert(u"created_at"_s, _jetzt());
    const qint64 id = _speichereZeile(u"abnahmen"_s, zeile, abnahme.id);
    _benachrichtige();
    return id;
}

void Repo::loescheAbnahme(const Abnahme &abnahme)
{
    // An acceptance without an id passes -1. Its signature file is then handed on for removal.
    _loescheZeile(u"abnahmen"_s, abnahme.id.value_or(-1));
    _loescheBilderDanach({abnahme.unterschrift_datei});
    _benachrichtige();
}

QList<BaustellenFoto> Repo::baustellenFotos(qint64 baustelleId)
{
    return Sql::liste<BaustellenFoto>(
        _d(), u"SELECT * FROM baustellen_fotos WHERE baustelle_id = ? ORDER BY datum DESC, id DESC"_s,
        {baustelleId});
}

qint64 Repo::speichereBaustellenFoto(const BaustellenFoto &foto)
{
    QVariantMap zeile = foto.toMap();
    // As with acceptances, only a new photo without a date gets the current time.
    if (!foto.id && foto.datum.isEmpty())
        zeile.insert(u"datum"_s, _jetzt());
    const qint64 id = _speichereZeile(u"baustellen_fotos"_s, zeile, foto.id);
    _benachrichtige();
    return id;
}

void Repo::loescheBaustellenFoto(const BaustellenFoto &foto)
{
    // The row goes first, then its image file is handed on for removal, and one notice follows.
    _loescheZeile(u"baustellen_fotos"_s, foto.id.value_or(-1));
    _loescheBilderDanach({foto.datei});
    _benachrichtige();
}

QList<Skizze> Repo::skizzen(qint64 baustelleId)
{
    return Sql::liste<Skizze>(_d(), u"SELECT * FROM skizzen WHERE baustelle_id = ? ORDER BY updated_at DESC, id DESC"_s,
                              {baustelleId});
}

qint64 Repo::speichereSkizze(const Skizze &skizze)
{
    // One timestamp for both fields, so a new sketch has created_at equal to updated_at. An edit
    // renews only updated_at.
    const QString jetzt = _jetzt();
    QVariantMap zeile = skizze.toMap();
    if (!skizze.id)
        zeile.insert(u"created_at"_s, jetzt);
    zeile.insert(u"updated_at"_s, jetzt);
    const qint64 id = _speichereZeile(u"skizzen"_s, zeile, skizze.id);
    _benachrichtige();
    return id;
}
