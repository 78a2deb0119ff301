// Parts: the stock list queries and the writes of the part screens.

#include "Repo.h"

#include "BestandKopie.h"
#include "Fehler.h"
#include "Sql.h"

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

bool istDoppeltesKuerzel(const Fehler &f)
{
    return f.text().contains(u"UNIQUE constraint failed: "_s, Qt::CaseInsensitive);
}

} // namespace

QList<TeilMitBestand> Repo::teileMitBestand(const std::optional<QString> &kategorie,
                                            const std::optional<QString> &suche)
{
    const Bestandsauswahl auswahl = bestandsauswahl(kategorie, suche);
    if (!auswahl.treffer)
        return auswahl.alle.liste();
    // The parts found are copied once into a list of their number: growing the list step by step would
    // copy them again and again, and room for every part is megabytes for a search finding few.
    QList<TeilMitBestand> liste;
    liste.reserve(auswahl.anzahl());
    for (const qsizetype i : std::as_const(*auswahl.treffer))
        liste.append(auswahl.alle[i]);
    return liste;
}

Bestandsauswahl Repo::bestandsauswahl(const std::optional<QString> &kategorie, const std::optional<QString> &suche)
{
    // The kept copy follows the store's own connection; a worker reads the list afresh.
    BestandKopie eigene;
    BestandKopie &kopie = aufEigenemThread() ? BestandKopie::store() : eigene;
    Bestandsauswahl auswahl;
    auswahl.alle = kopie.liste(_d());
    const QString text = suche ? suche->trimmed() : QString();
    if (text.isEmpty() && !kategorie)
        return auswahl;
    const std::vector<qsizetype> treffer = kopie.treffer(kategorie, text);
    auswahl.treffer = QList<qsizetype>(treffer.begin(), treffer.end());
    return auswahl;
}

std::optional<TeilMitBestand> Repo::teilMitBestand(qint64 teilId)
{
    QList<TeilMitBestand> teil = BestandKopie::lies(_d(), u"t.id = ?"_s, {teilId});
    if (teil.isEmpty())
        return std::nullopt;
    return std::move(teil.first());
}

QFuture<void> Repo::bereiteBestandVor()
{
    BestandKopie &kopie = BestandKopie::store();
    const QSqlDatabase db = _d();
    if (kopie.aktuell(db))
        return QtFuture::makeReadyFuture();
    const BestandKopie::Stand vorher = kopie.stand(db);
    return imHintergrund<BestandKopie::Ganze>([this] { return BestandKopie::liesGanz(_d()); })
        .then(this, [this, vorher](BestandKopie::Ganze ganze) {
            BestandKopie::store().uebernimm(std::move(ganze), vorher, _d());
        });
}

QList<TeilMitBestand> Repo::nachbestellen()
{
    const QSqlDatabase db = _d();
    // Picked from the kept whole list where it is up to date, already in part order.
    if (aufEigenemThread() && BestandKopie::store().aktuell(db))
        return BestandKopie::knappe(BestandKopie::store().liste(db));
    QList<TeilMitBestand> kurz = BestandKopie::knappe(db);
    sortiereNachTeil(kurz);
    return kurz;
}

qint64 Repo::speichereTeil(const Teil &teil)
{
    const QSqlDatabase db = _d();
    try {
        if (!teil.id) {
            QVariantMap zeile = teil.toMap();
            zeile.insert(u"created_at"_s, _jetzt());
            const qint64 id = Sql::einfuegen(db, u"teile"_s, zeile);
            _benachrichtige();
            return id;
        }
        const std::optional<QString> alt =
            Sql::optText(Sql::wert(db, u"SELECT bild_datei FROM teile WHERE id = ?"_s, {*teil.id}));
        QList<std::pair<QString, QVariant>> werte;
        const QVariantMap zeile = teil.toMap();
        for (auto it = zeile.cbegin(); it != zeile.cend(); ++it)
            if (it.key() != u"id"_s)
                werte.append({it.key(), it.value()});
        _aktualisiere(u"teile"_s, werte, *teil.id);
        // The row is written; a photo file that then cannot be deleted is left as a stray file.
        if (alt && alt != teil.bild_datei) {
            try {
                _loescheBild(alt);
            } catch (const Fehler &) {
            }
        }
        _benachrichtige();
        return *teil.id;
    } catch (const Fehler &f) {
        if (istDoppeltesKuerzel(f))
            throw Fehler(u"Das Kürzel \""_s + teil.kuerzel + u"\" ist bereits vergeben."_s);
        throw;
    }
}

void Repo::setzeBestand(qint64 teilId, int bestand)
{
    _aktualisiere(u"teile"_s, {{u"bestand"_s, bestand}}, teilId);
    _benachrichtige();
}

void Repo::setzeTeilBild(const Teil &teil, const std::optional<QString> &datei)
{
    _aktualisiere(u"teile"_s, {{u"bild_datei"_s, Sql::opt(datei)}}, teil.id.value_or(-1));
    if (teil.bild_datei && teil.bild_datei != datei) {
        try {
            _loescheBild(teil.bild_datei);
        } catch (const Fehler &) {
        }
    }
    _benachrichtige();
}

void Repo::loescheTeil(const Teil &teil)
{
    _loescheZeile(u"teile"_s, teil.id.value_or(-1));
    try {
        _loescheBild(teil.bild_datei);
    } catch (const Fehler &) {
    }
    _benachrichtige();
}

Stats Repo::stats()
{
    const QSqlDatabase db = _d();
    // Taken from the kept stock list: summing two hundred thousand bookings again after each booking would
    // cost more than the rest of the stock list's reload.
    BestandKopie eigene;
    const BestandKopie::Summen summen = (aufEigenemThread() ? BestandKopie::store() : eigene).summen(db);
    Stats s;
    s.gesamtBestand = summen.bestand;
    s.aufBaustellen = summen.buchungen;
    s.aktiveBaustellen = Sql::wert(db, u"SELECT COUNT(*) FROM baustellen WHERE status = 'aktiv'"_s).toInt();
    return s;
}
