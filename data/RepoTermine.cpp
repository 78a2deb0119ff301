// Appointments.

#include "Repo.h"

#include "Sql.h"

using namespace Qt::Literals::StringLiterals;

QList<TerminInfo> Repo::termine(std::optional<int> erledigteHoechstens)
{
    // An appointment without a time sorts before the timed ones of its day.
    const QString sql = u"SELECT t.*, ba.name AS ba_name FROM termine t "
                        u"LEFT JOIN baustellen ba ON ba.id = t.baustelle_id "_s;
    const QString ordnung = u" ORDER BY t.erledigt, t.datum, t.zeit, t.id"_s;
    if (!erledigteHoechstens)
        return Sql::liste<TerminInfo>(_d(), sql + ordnung);
    // The open ones and the first done ones, each off the index in order: done ones pile up over the years.
    QList<TerminInfo> liste = Sql::liste<TerminInfo>(_d(), sql + u"WHERE t.erledigt = 0"_s + ordnung);
    liste.append(Sql::liste<TerminInfo>(_d(), sql + u"WHERE t.erledigt <> 0"_s + ordnung + u" LIMIT ?"_s,
                                        {*erledigteHoechstens}));
    return liste;
}

qint64 Repo::speichereTermin(const Termin &termin)
{
    const qint64 id = _speichereZeile(u"termine"_s, termin.toMap(), termin.id);
    _benachrichtige();
    return id;
}

void Repo::setzeTerminErledigt(qint64 id, bool erledigt)
{
    _aktualisiere(u"termine"_s, {{u"erledigt"_s, erledigt ? 1 : 0}}, id);
    _benachrichtige();
}

void Repo::loescheTermin(qint64 id)
{
    _loescheZeile(u"termine"_s, id);
    _benachrichtige();
}
