// The stock list's reads on a store of many years (20,306 parts, 200,000 bookings), and on the stores of
// firms the factors on the command line times that size, each beside the engine's own time for the same
// statements on the same file in the same run.

#include "BestandKopie.h"
#include "GrosserBestand.h"
#include "Repo.h"
#include "RohSql.h"
#include "TestUmgebung.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream aus(stdout);
    for (const int faktor : GrosserBestand::faktoren(app.arguments())) {
        TestUmgebung umgebung;
        umgebung.oeffneRepo();
        const QString datei = umgebung.dokumente() + u"/korvi.db"_s;
        const GrosserBestand::Groesse g = GrosserBestand::mal(faktor);
        GrosserBestand::fuelle(datei, g);
        Repo &repo = Repo::i();
        const qsizetype teile = repo.teileMitBestand().size();
        aus << u"At %1× the large store (%2 parts, %3 bookings):"_s.arg(faktor).arg(teile).arg(g.buchungen)
            << Qt::endl;
        const qint64 teil = *repo.teileMitBestand().at(5000).teil.id;
        const qint64 baustelle = *repo.baustellenListe(true).first().baustelle.id;
        RohSql roh(datei);
        // The statement of a narrowed read; the store filters its kept list instead.
        const QString ganz = u"SELECT t.*, (SELECT COALESCE(SUM(menge), 0) FROM buchungen WHERE teil_id = t.id) "
                             u"AS verbaut FROM teile t"_s;
        const auto gefiltert = [&ganz](const QString &bedingung) { return ganz + u" WHERE "_s + bedingung; };

        // Dropping the kept stock list sends the next read to the database. Reopening the store would drop the
        // engine's page cache as well, while the raw connection keeps its own: the two would not read alike.
        const auto ohneKopie = [] { BestandKopie::store().verwirf(); };
        vergleiche(aus, roh,
                   {
                       {u"teileMitBestand(), whole read"_s, [&] { return repo.teileMitBestand().size(); }, ohneKopie},
                       {u"teileMitBestand(), kept"_s, [&] { return repo.teileMitBestand().size(); }, {}, {ganz}},
                       {u"teileMitBestand(suche \"a\")"_s,
                        [&] { return repo.teileMitBestand(std::nullopt, u"a"_s).size(); }, {},
                        {gefiltert(u"(t.kuerzel LIKE '%a%' OR t.name LIKE '%a%')"_s)}},
                       {u"teileMitBestand(suche \"1\")"_s,
                        [&] { return repo.teileMitBestand(std::nullopt, u"1"_s).size(); }, {},
                        {gefiltert(u"(t.kuerzel LIKE '%1%' OR t.name LIKE '%1%')"_s)}},
                       {u"teileMitBestand(kategorie rahmen)"_s,
                        [&] { return repo.teileMitBestand(u"rahmen"_s).size(); }, {},
                        {gefiltert(u"t.kategorie = 'rahmen'"_s)}},
                       {u"nachbestellen()"_s, [&] { return repo.nachbestellen().size(); }},
                       {u"teilMitBestand(id)"_s, [&] { return qsizetype(repo.teilMitBestand(teil).has_value()); }},
                       {u"teileAufBaustelle"_s, [&] { return repo.teileAufBaustelle(baustelle).size(); }},
                       {u"stats()"_s, [&] { return qsizetype(repo.stats().aktiveBaustellen); }},
                   },
                   9);
    }
    return 0;
}
