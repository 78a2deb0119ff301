// Appointments.

#include "Repo.h"

#include "Sql.h"

using namespace Qt::Literals::StringLiterals;

QList<TerminInfo> Repo::termine()
{
    // An appointment without a time sorts before the timed ones of its day.
    return Sql::liste<TerminInfo>(_d(),
                                  u"SELECT t.*, ba.name AS ba_name FROM termine t "
                                  u"LEFT JOIN baustellen ba ON ba.id = t.baustelle_id "
                                  u"ORDER BY t.erledigt, t.datum, t.zeit, t.id"_s);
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
