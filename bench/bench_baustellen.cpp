// The site list, the receivables, the parts on a site and the hours lists on a store of many years: as the
// store opens the file, without the hours index and without both indexes the store adds. The three set-ups
// take turns round by round, so a change in the machine's load falls on all of them alike.
// Prints the fastest and the median run of each, in milliseconds; then, as the store opens the file, each
// beside the engine's own time for the same statements. At each size the command line names as a factor.

#include "GrosserBestand.h"
#include "Repo.h"
#include "RohSql.h"
#include "Sql.h"
#include "TestUmgebung.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QTextStream>
#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int runden = 5;
constexpr int laeufeJeRunde = 3;

const QString buchungenIndex = u"CREATE INDEX IF NOT EXISTS buchungen_baustelle ON buchungen (baustelle_id, menge)"_s;
const QString stundenIndex = u"CREATE INDEX IF NOT EXISTS stunden_baustelle ON stunden (baustelle_id, stunden)"_s;

struct Aufbau
{
    QString name;
    QStringList sql;
};

struct Messung
{
    QString name;
    std::function<qsizetype()> lauf;
    QList<QList<double>> zeiten; // per set-up
    qsizetype zeilen = 0;
};

// A connection of the benchmark's own, to change the indexes between the rounds.
void fuehreAus(const QString &datei, const QStringList &sql)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"aufbau"_s);
        db.setDatabaseName(datei);
        db.open();
        for (const QString &s : sql)
            Sql::ausfuehren(db, s);
        db.close();
    }
    QSqlDatabase::removeDatabase(u"aufbau"_s);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream aus(stdout);
    for (const int faktor : GrosserBestand::faktoren(app.arguments())) {
        TestUmgebung u;
        u.oeffneRepo();
        const QString datei = u.dokumente() + u"/korvi.db"_s;

        QElapsedTimer uhr;
        uhr.start();
        const GrosserBestand::Groesse g = GrosserBestand::mal(faktor);
        GrosserBestand::fuelle(datei, g);
        aus << u"At %1× the large store: %2 sites, %3 customers, %4 parts, %5 bookings, %6 hour entries, "
               u"%7 reports; filled in %8 s"_s
                   .arg(faktor)
                   .arg(g.baustellen)
                   .arg(g.kunden)
                   .arg(g.teile)
                   .arg(g.buchungen)
                   .arg(g.stunden)
                   .arg(g.berichte)
                   .arg(uhr.elapsed() / 1000.0, 0, 'f', 1)
            << Qt::endl;

        // The one of the first hundred active sites with the most parts on it, and the first employee.
        Repo &repo = Repo::i();
        qint64 baustelle = 0;
        qsizetype meiste = -1;
        for (const BaustelleInfo &b : repo.baustellenListe(true).mid(0, 100)) {
            const qsizetype n = repo.teileAufBaustelle(*b.baustelle.id).size();
            if (n > meiste) {
                meiste = n;
                baustelle = *b.baustelle.id;
            }
        }
        const qint64 mitarbeiter = *repo.mitarbeiterListe().first().id;

        const QList<Aufbau> aufbauten = {
            {u"as the store opens the file"_s, {buchungenIndex, stundenIndex}},
            {u"without stunden_baustelle"_s, {buchungenIndex, u"DROP INDEX IF EXISTS stunden_baustelle"_s}},
            {u"without both indexes"_s,
             {u"DROP INDEX IF EXISTS buchungen_baustelle"_s, u"DROP INDEX IF EXISTS stunden_baustelle"_s}},
        };
        QList<Messung> messungen = {
            {u"baustellenListe(true)"_s, [&] { return repo.baustellenListe(true).size(); }},
            {u"baustellenListe(false)"_s, [&] { return repo.baustellenListe(false).size(); }},
            {u"forderungen()"_s, [&] { return repo.forderungen().size(); }},
            {u"forderungen(nurOffen)"_s, [&] { return repo.forderungen(true).size(); }},
            {u"teileAufBaustelle"_s, [&] { return repo.teileAufBaustelle(baustelle).size(); }},
            {u"stundenListe(10, baustelleId)"_s, [&] { return repo.stundenListe(10, baustelle).size(); }},
            {u"stundenListe(500, baustelleId)"_s, [&] { return repo.stundenListe(500, baustelle).size(); }},
            {u"stundenListe(40, mitarbeiterId)"_s,
             [&] { return repo.stundenListe(40, std::nullopt, mitarbeiter).size(); }},
            {u"stundenListe(500)"_s, [&] { return repo.stundenListe(500).size(); }},
        };
        for (Messung &m : messungen)
            m.zeiten.resize(aufbauten.size());

        for (int runde = 0; runde < runden; ++runde) {
            for (qsizetype a = 0; a < aufbauten.size(); ++a) {
                fuehreAus(datei, aufbauten[a].sql);
                for (Messung &m : messungen) {
                    for (int i = 0; i < laeufeJeRunde; ++i) {
                        QElapsedTimer t;
                        t.start();
                        m.zeilen = m.lauf();
                        m.zeiten[a] << t.nsecsElapsed() / 1e6;
                    }
                }
            }
        }

        for (qsizetype a = 0; a < aufbauten.size(); ++a) {
            aus << aufbauten[a].name << u":"_s << Qt::endl;
            for (Messung &m : messungen) {
                QList<double> &z = m.zeiten[a];
                std::sort(z.begin(), z.end());
                aus << u"  "_s << m.name.leftJustified(34) << u"rows %1"_s.arg(m.zeilen, 5)
                    << u"   min %1 ms"_s.arg(z.first(), 7, 'f', 2) << u"   median %1 ms"_s.arg(z[z.size() / 2], 7, 'f', 2)
                    << Qt::endl;
            }
        }

        fuehreAus(datei, aufbauten.first().sql);
        RohSql roh(datei);
        aus << u"Beside the raw statements:"_s << Qt::endl;
        QList<Vergleich> vergleiche;
        for (const Messung &m : std::as_const(messungen))
            vergleiche.append({m.name, m.lauf});
        ::vergleiche(aus, roh, vergleiche, runden * laeufeJeRunde);
    }
    return 0;
}
