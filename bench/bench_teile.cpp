// Stock list queries over a large warehouse: 20,000 parts and 200,000 bookings.

#include "Repo.h"
#include "Sql.h"
#include "TestUmgebung.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <algorithm>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

QSqlDatabase storeVerbindung()
{
    for (const QString &n : QSqlDatabase::connectionNames())
        if (n.startsWith(u"korvi_"_s))
            return QSqlDatabase::database(n, false);
    qFatal("store not open");
}

void fuelle(int teile, int baustellen, int buchungen)
{
    const QSqlDatabase db = storeVerbindung();
    Transaktion t(db);
    QRandomGenerator zufall(42);
    for (int i = 0; i < baustellen; ++i)
        Sql::ausfuehren(db, u"INSERT INTO baustellen (name, created_at) VALUES (?, ?)"_s,
                        {u"Baustelle %1"_s.arg(i), Repo::_jetzt()});
    const int vorhanden = Sql::wert(db, u"SELECT COUNT(*) FROM teile"_s).toInt();
    const QString kategorien[] = {u"rahmen"_s, u"boeden"_s, u"putze"_s, u"werkzeug"_s, u"sonstiges"_s};
    for (int i = vorhanden; i < teile; ++i)
        Sql::ausfuehren(db,
                        u"INSERT INTO teile (kuerzel, name, kategorie, bestand, created_at) VALUES (?, ?, ?, ?, ?)"_s,
                        {u"GT%1 %2"_s.arg(QChar(u'A' + i % 26)).arg(i), u"Großteil Nummer %1"_s.arg(i),
                         kategorien[i % 5], 50, Repo::_jetzt()});
    const qint64 maxTeil = Sql::wert(db, u"SELECT MAX(id) FROM teile"_s).toLongLong();
    for (int i = 0; i < buchungen; ++i)
        Sql::ausfuehren(db, u"INSERT INTO buchungen (teil_id, baustelle_id, menge, datum) VALUES (?, ?, ?, ?)"_s,
                        {1 + qint64(zufall.bounded(maxTeil)), 1 + zufall.bounded(baustellen),
                         zufall.bounded(1, 5), Repo::_jetzt()});
    t.commit();
}

template <typename F> double messe(F f, int runden = 7)
{
    std::vector<double> zeiten;
    for (int i = 0; i < runden; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        f();
        zeiten.push_back(uhr.nsecsElapsed() / 1e6);
    }
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten[zeiten.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TestUmgebung umgebung;
    umgebung.oeffneRepo();
    fuelle(20000, 2000, 200000);

    long long n = 0;
    const double alle = messe([&] { n = Repo::i().teileMitBestand().size(); });
    std::printf("teileMitBestand() unfiltered: %lld parts, median %.1f ms\n", n, alle);
    const double suche = messe([&] { n = Repo::i().teileMitBestand(std::nullopt, u"a"_s).size(); });
    std::printf("teileMitBestand(suche \"a\"): %lld parts, median %.1f ms\n", n, suche);
    const double kat = messe([&] { n = Repo::i().teileMitBestand(u"rahmen"_s, std::nullopt).size(); });
    std::printf("teileMitBestand(kategorie rahmen): %lld parts, median %.1f ms\n", n, kat);
    const double stats = messe([&] { Repo::i().stats(); });
    std::printf("stats(): median %.1f ms\n", stats);
    std::printf("goal: each under 50 ms\n");
    return 0;
}
