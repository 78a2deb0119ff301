// What a restore may bring: a database this program could have written. The archive's database is brought
// up to the current version in the staging folder as the store's open would bring it, and must then hold
// exactly the objects that a new database of this program holds, each read as the engine will build it.

#include "Repo.h"

#include "EigeneVerbindung.h"
#include "Fehler.h"
#include "Inhaltspruefung.h"
#include "SchemaAbgleich.h"
#include "Sicherungsfehler.h"
#include "Sql.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <future>

using namespace Qt::Literals::StringLiterals;
using SchemaAbgleich::Art;
using SchemaAbgleich::Objekt;

namespace {

constexpr int aeltesteSicherung = 1;
constexpr int neuesteSicherung = 12;

// Android's SQLite adds it to every database it opens; the store has no use for it.
const QString androidTabelle = u"android_metadata"_s;

// The statistics that ANALYZE leaves, in the form the engine gives them; nothing of the store reads them.
bool istStatistik(const Objekt &o)
{
    static const QList<QStringList> formen = [] {
        QList<QStringList> f;
        for (const QString &sql : {u"CREATE TABLE sqlite_stat1(tbl,idx,stat)"_s,
                                   u"CREATE TABLE sqlite_stat2(tbl,idx,sampleno,sample)"_s,
                                   u"CREATE TABLE sqlite_stat3(tbl,idx,neq,nlt,ndlt,sample)"_s,
                                   u"CREATE TABLE sqlite_stat4(tbl,idx,neq,nlt,ndlt,sample)"_s})
            f << SchemaAbgleich::deute(sql, {}).woerter;
        return f;
    }();
    return o.art == Art::Tabelle && formen.contains(o.woerter);
}

bool gleicherName(const QString &a, const QString &b)
{
    // The engine folds the case of ASCII letters in names, and only theirs.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        const auto klein = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
        if (klein(x) != klein(y))
            return false;
    }
    return true;
}

QString fremd(const Objekt &o)
{
    const QString n = kurzerName(o.name);
    switch (o.art) {
    case Art::Tabelle:
        return u"„korvi.db“ enthält die Tabelle „%1“, die dieses Programm nicht kennt."_s.arg(n);
    case Art::VirtuelleTabelle:
        return u"„korvi.db“ enthält die virtuelle Tabelle „%1“, die dieses Programm nicht anlegt."_s.arg(n);
    case Art::Index:
        return u"„korvi.db“ enthält den Index „%1“, den dieses Programm nicht anlegt."_s.arg(n);
    case Art::Trigger:
        return u"„korvi.db“ enthält den Trigger „%1“, den dieses Programm nicht anlegt."_s.arg(n);
    case Art::Sicht:
        return u"„korvi.db“ enthält die Sicht „%1“, die dieses Programm nicht anlegt."_s.arg(n);
    case Art::Unbekannt:
        break;
    }
    return u"„korvi.db“ enthält das Objekt „%1“, das dieses Programm nicht anlegt."_s.arg(n);
}

QString anders(const Objekt &o)
{
    const QString n = kurzerName(o.name);
    return o.art == Art::Index
               ? u"Der Index „%1“ in „korvi.db“ ist anders angelegt, als dieses Programm ihn anlegt."_s.arg(n)
               : u"Die Tabelle „%1“ in „korvi.db“ ist anders angelegt, als dieses Programm sie anlegt."_s.arg(n);
}

QString fehlt(const Objekt &o)
{
    return o.art == Art::Index ? u"In „korvi.db“ fehlt der Index „%1“."_s.arg(o.name)
                               : u"In „korvi.db“ fehlt die Tabelle „%1“."_s.arg(o.name);
}

// Object by object, in the archive's order; each of the program's objects stands for one of the archive's.
void vergleiche(const QList<Objekt> &archiv, const QList<Objekt> &neu)
{
    QList<bool> vergeben(neu.size(), false);
    for (const Objekt &o : archiv) {
        if (istStatistik(o))
            continue;
        qsizetype gleich = -1;
        qsizetype namensgleich = -1;
        for (qsizetype i = 0; i < neu.size() && gleich < 0; ++i) {
            if (vergeben[i])
                continue;
            if (neu[i].woerter == o.woerter)
                gleich = i;
            else if (neu[i].art == o.art && gleicherName(neu[i].name, o.name))
                namensgleich = i;
        }
        if (gleich >= 0)
            vergeben[gleich] = true;
        else
            keineGueltigeSicherung(namensgleich >= 0 ? anders(o) : fremd(o));
    }
    for (qsizetype i = 0; i < neu.size(); ++i)
        if (!vergeben[i])
            keineGueltigeSicherung(fehlt(neu[i]));
}

// Ids stay far below the end of the 64-bit range, where the engine refuses every new row of the table as if
// the disk were full, and exact wherever they pass through a double.
constexpr qint64 hoechsteId = qint64(1) << 53;

// Rows that the program, with foreign keys on at every open and its own counters, cannot have written: each
// would make a later write fail. Run on the program's own schema, so every name here is one of its own.
// The indexes are checked against their tables here too, with what the quick check leaves out.
void pruefeZeilen(const QSqlDatabase &db, const QList<Objekt> &neu, std::future<std::optional<QString>> &inhalt)
{
    std::optional<QString> grund;
    try {
        grund = inhalt.get();
        for (const Objekt &o : neu) {
            if (grund || o.art != Art::Tabelle || !o.woerter.contains(u"AUTOINCREMENT"_s))
                continue;
            const qint64 id = Sql::wert(db, u"SELECT max(id) FROM \"%1\""_s.arg(o.name)).toLongLong();
            const qint64 zaehler =
                Sql::wert(db, u"SELECT CAST(max(seq) AS INTEGER) FROM sqlite_sequence WHERE name = ?"_s, {o.name})
                    .toLongLong();
            if (qMax(id, zaehler) > hoechsteId)
                grund = u"In „korvi.db“ steht der Zähler der Tabelle „%1“ auf einem Wert, den dieses Programm nie "
                        u"vergibt."_s.arg(o.name);
        }
    } catch (const Fehler &f) {
        keineGueltigeSicherung(u"„korvi.db“ ist nicht lesbar (%1)."_s.arg(f.text()));
    }
    if (grund)
        keineGueltigeSicherung(*grund);
}

// Whether the upgrade of the store's open writes nothing to the file: the current version, in the store's
// journal mode, with every index of the program in place.
bool bleibtWieEs(const QSqlDatabase &db, int version, const QList<Objekt> &neu)
{
    if (version != neuesteSicherung
        || Sql::wert(db, u"PRAGMA journal_mode"_s).toString().compare(u"wal"_s, Qt::CaseInsensitive) == 0)
        return false;
    QSet<QString> vorhanden;
    Sql::Leser l(db, u"SELECT name FROM sqlite_master WHERE type IN ('index', 'table')"_s);
    while (l.next())
        vorhanden.insert(l.wert(0).toString());
    if (vorhanden.contains(androidTabelle))
        return false;
    for (const Objekt &o : neu)
        if (!vorhanden.contains(o.name))
            return false;
    return true;
}

} // namespace

const QList<Objekt> &Repo::_neuesSchema()
{
    // Made by the store's own open, so that whatever that creates is what a restore must bring.
    static const QList<Objekt> objekte = [] {
        const EigeneVerbindung v(u":memory:"_s, EigeneVerbindung::Art::Schreiben);
        _bringeAufStand(v.db());
        return SchemaAbgleich::objekte(v.db());
    }();
    return objekte;
}

const Inhaltspruefung::Punkte &Repo::_neuePunkte()
{
    static const Inhaltspruefung::Punkte punkte = [] {
        const EigeneVerbindung v(u":memory:"_s, EigeneVerbindung::Art::Schreiben);
        _bringeAufStand(v.db());
        return Inhaltspruefung::punkteVon(v.db());
    }();
    return punkte;
}

void Repo::_pruefeSicherung(const QString &pfad)
{
    {
        QFile datei(pfad);
        if (!datei.open(QIODevice::ReadOnly) || datei.read(16) != QByteArray("SQLite format 3\0", 16))
            keineGueltigeSicherung(u"„korvi.db“ ist keine SQLite-Datenbank."_s);
    }
    const QList<Objekt> &neu = _neuesSchema();
    QSet<QString> tabellen;
    for (const Objekt &o : neu)
        if (o.art == Art::Tabelle)
            tabellen.insert(o.name);

    // The staging copy is this program's alone; only the check's own connections ever hold a lock on it.
    std::optional<EigeneVerbindung> v;
    QString pruefung;
    int version = 0;
    QList<Objekt> objekte;
    std::future<std::optional<QString>> inhalt;
    try {
        v.emplace(pfad, EigeneVerbindung::Art::Schreiben, Inhaltspruefung::wartenMs);
        const QSqlDatabase db = v->db();
        // Nothing of the archive's schema may run functions of its choosing meanwhile.
        Sql::ausfuehren(db, u"PRAGMA trusted_schema = OFF"_s);
        // Read through a map of the file: the check copies no page into a cache of its own.
        Sql::ausfuehren(db, u"PRAGMA mmap_size = 4294967296"_s);
        version = Sql::wert(db, u"PRAGMA user_version"_s).toInt();
        // A file that the upgrade below leaves as it is has its rows checked meanwhile; what that finds counts
        // only once its pages and schema have passed.
        if (bleibtWieEs(db, version, neu))
            inhalt = std::async(std::launch::async, [pfad] { return Inhaltspruefung::pruefe(pfad, _neuePunkte()); });
        // Every page and tree of the file as the engine reads it. What the full check adds (each index holds
        // its table's rows, a unique one no value twice: else the lookups through it find the wrong rows)
        // follows on the program's own schema, spread over the cores (pruefeZeilen).
        pruefung = Sql::wert(db, u"PRAGMA quick_check"_s).toString();
        objekte = SchemaAbgleich::objekte(db);
    } catch (const Fehler &f) {
        keineGueltigeSicherung(u"„korvi.db“ ist nicht lesbar (%1)."_s.arg(f.text()));
    }
    if (pruefung != u"ok"_s)
        keineGueltigeSicherung(u"„korvi.db“ ist beschädigt (%1)."_s.arg(pruefung));
    if (version > neuesteSicherung)
        keineGueltigeSicherung(
            u"„korvi.db“ stammt aus einer neueren Programmversion (Datenbankversion %1)."_s.arg(version));
    const QStringList basisTabellen = {u"teile"_s, u"kunden"_s, u"baustellen"_s, u"buchungen"_s};
    int basis = 0;
    for (const Objekt &o : std::as_const(objekte))
        basis += o.art == Art::Tabelle && basisTabellen.contains(o.name);
    if (version >= aeltesteSicherung && basis != 4) {
        // A base table's name on a view or another spelling: the engine would serve that in the table's place.
        for (const Objekt &o : std::as_const(objekte)) {
            const bool wieTabelle = o.art == Art::Tabelle || o.art == Art::Sicht || o.art == Art::VirtuelleTabelle;
            if (wieTabelle && !(o.art == Art::Tabelle && basisTabellen.contains(o.name))
                && std::any_of(basisTabellen.begin(), basisTabellen.end(),
                               [&o](const QString &b) { return gleicherName(b, o.name); }))
                keineGueltigeSicherung(o.art == Art::Tabelle ? anders(o) : fremd(o));
        }
    }
    if (version < aeltesteSicherung || basis != 4)
        keineGueltigeSicherung(u"„korvi.db“ ist keine Datenbank dieses Programms."_s);

    // Before the upgrade writes to it: it would fire a trigger, and it only knows the program's own tables.
    bool android = false;
    for (const Objekt &o : std::as_const(objekte)) {
        if (o.art == Art::Tabelle && o.name == androidTabelle) {
            android = true;
            continue;
        }
        if (o.art != Art::Tabelle && o.art != Art::Index)
            keineGueltigeSicherung(fremd(o));
        if (o.art == Art::Tabelle && !tabellen.contains(o.name) && !istStatistik(o))
            keineGueltigeSicherung(fremd(o));
    }
    const QSqlDatabase db = v->db();
    // The engine reads a row's kind from its statement whatever case the row gives it, but its own later steps
    // (adding a column, dropping an index, VACUUM) look rows up by the kind as it writes it itself.
    std::optional<Objekt> andereSchreibung;
    try {
        Sql::Leser l(db, u"SELECT name, type, sql FROM sqlite_master"_s);
        while (!andereSchreibung && l.next()) {
            Objekt o = SchemaAbgleich::deute(l.wert(2).toString(), l.wert(0).toString());
            // A row without a statement is the index of a table's UNIQUE or PRIMARY KEY.
            if (l.wert(2).toString().isEmpty())
                o.art = Art::Index;
            if (l.wert(1).toString() != (o.art == Art::Index ? u"index"_s : u"table"_s))
                andereSchreibung = o;
        }
    } catch (const Fehler &f) {
        keineGueltigeSicherung(u"„korvi.db“ ist nicht lesbar (%1)."_s.arg(f.text()));
    }
    if (andereSchreibung)
        keineGueltigeSicherung(anders(*andereSchreibung));
    try {
        if (android)
            Sql::ausfuehren(db, u"DROP TABLE android_metadata"_s);
        _bringeAufStand(db);
        // The store writes with a rollback journal, and its backup reads the file under a read lock: a
        // database in WAL mode would keep its newest pages beside the file.
        if (Sql::wert(db, u"PRAGMA journal_mode"_s).toString().compare(u"wal"_s, Qt::CaseInsensitive) == 0)
            Sql::ausfuehren(db, u"PRAGMA journal_mode = DELETE"_s);
        objekte = SchemaAbgleich::objekte(db);
    } catch (const Fehler &f) {
        keineGueltigeSicherung(
            u"„korvi.db“ lässt sich nicht auf den Stand dieses Programms bringen (%1)."_s.arg(f.text()));
    }
    vergleiche(objekte, neu);
    if (!inhalt.valid())
        inhalt = std::async(std::launch::deferred, [pfad] { return Inhaltspruefung::pruefe(pfad, _neuePunkte()); });
    pruefeZeilen(db, neu, inhalt);
}
