// Worker threads that read the store end cleanly. On Windows this toolchain frees a thread's thread_local
// storage before it runs the destructors of what lies there, so a thread that had read rows (the rows noted per
// statement) or matched a pattern (Qt's stack for compiled patterns) crashed the program as it ended: the
// checks of every restore run on such threads.

#include "EigeneVerbindung.h"
#include "Nummern.h"
#include "Repo.h"
#include "Sql.h"
#include "TestLauf.h"
#include "Testbestand.h"
#include "TestUmgebung.h"

#include <QRegularExpression>
#include <QTest>

#include <thread>
#include <vector>

using namespace Qt::Literals::StringLiterals;

class TestFaeden : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Repo::i().schliesse(); }

    // The numbers of a database checked as a restore checks them, each time on a thread that then ends.
    void lesenderFadenEndet()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const qint64 haus = Testbestand::baustelle(u"Haus"_s);
        for (int i = 0; i < 3; ++i) {
            const Bericht b = Repo::i().speichereRechnung(Bericht{.baustelle_id = haus, .typ = u"rechnung"_s});
            Repo::i().rechnungFertig(*b.id);
        }
        Repo::i().schliesse();
        const QString db = u.dokumente() + u"/korvi.db"_s;

        // Several at once, as the checks run: what one thread frees as it ends another one takes up at once.
        for (int runde = 0; runde < 20; ++runde) {
            std::vector<QMap<QString, qint64>> gelesen(8);
            {
                std::vector<std::jthread> faeden;
                for (auto &g : gelesen)
                    faeden.emplace_back([&db, &g] {
                        const EigeneVerbindung v(db, EigeneVerbindung::Art::Lesen);
                        g = Nummern::pruefeSicherung(v.db());
                    });
            }
            for (const auto &g : gelesen)
                QCOMPARE(g.value(u"RE-2026-"_s), 3);
        }
    }

    // A pattern matched on a thread of its own, as the store's checks of names and numbers do.
    void musterImFadenEndet()
    {
        for (int runde = 0; runde < 20; ++runde) {
            std::vector<char> passt(8, 0);
            {
                std::vector<std::jthread> faeden;
                for (char &p : passt)
                    faeden.emplace_back([&p] {
                        static const QRegularExpression muster(u"^RE-(\\d{4})-(\\d+)$"_s);
                        p = muster.match(u"RE-2026-004"_s).hasMatch();
                        // What a check holds meanwhile: another thread's freed memory goes to it.
                        QList<QString> texte(1000, u"Zeile"_s);
                        texte.clear();
                    });
            }
            QCOMPARE(passt, std::vector<char>(8, 1));
        }
    }
};

KORVI_TEST_OHNE_GUI(TestFaeden)
#include "tst_faeden.moc"
