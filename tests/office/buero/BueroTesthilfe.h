#pragma once

// What the office tests share: a store of their own on a fixed clock, a window with a page stack,
// rows written straight into the store, and clicks on the painted rows of the office lists.

#include "Navigation.h"
#include "OberflaechenTest.h"
#include "Repo.h"
#include "TestUmgebung.h"
#include "ZeilenListe.h"

#include <QTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace BueroTest {

struct Fenster
{
    std::unique_ptr<TestUmgebung> umgebung = std::make_unique<TestUmgebung>();
    std::unique_ptr<Navigation> nav;

    explicit Fenster(const QDateTime &zeit = QDateTime(QDate(2026, 3, 10), QTime(9, 30)))
    {
        umgebung->setzeZeit(zeit);
        umgebung->oeffneRepo();
        nav = std::make_unique<Navigation>();
        nav->resize(480, 900);
        nav->push(new QWidget);
        nav->show();
        if (!QTest::qWaitForWindowExposed(nav.get()))
            qFatal("the window did not show");
    }
    ~Fenster()
    {
        nav.reset();
        umgebung.reset();
    }

    template <typename S>
    S *zeige(S *seite)
    {
        nav->push(seite);
        [&] { QTRY_VERIFY(OberflaechenTest::geladen(seite)); }();
        return seite;
    }
};

inline qint64 baustelle(const QString &name, std::optional<qint64> kunde = std::nullopt)
{
    Baustelle b;
    b.name = name;
    b.kunde_id = kunde;
    return Repo::i().speichereBaustelle(b);
}

inline qint64 kunde(const QString &name)
{
    Kunde k;
    k.name = name;
    return Repo::i().speichereKunde(k);
}

// An open invoice of the site, issued at `datum` and due at `faellig` (ISO texts).
inline Bericht rechnung(qint64 baustelleId, double betrag, const QString &datum, const QString &faellig,
                        const QString &typ = u"rechnung"_s)
{
    Bericht b;
    b.baustelle_id = baustelleId;
    b.typ = typ;
    b.datum = datum;
    b.betrag = betrag;
    b.status = u"offen"_s;
    b.faellig = faellig;
    return Repo::i().speichereRechnung(b);
}

inline qint64 angebot(const QString &nummer, const QString &bauvorhaben, const QList<AngebotPosten> &posten = {},
                      std::optional<qint64> kunde = std::nullopt, const QString &status = u"offen"_s)
{
    Angebot a;
    a.nummer = nummer;
    a.datum = Repo::_jetzt();
    a.bauvorhaben = bauvorhaben;
    a.kunde_id = kunde;
    a.status = status;
    return Repo::i().speichereAngebot(a, posten);
}

// The first row of the list whose title reads so; -1 when there is none.
inline int zeile(const ZeilenListe *liste, const QString &titel)
{
    const QList<Kartenzeile> &z = liste->modell()->zeilen();
    for (int i = 0; i < z.size(); ++i)
        if (z[i].titel == titel)
            return i;
    return -1;
}

inline QStringList titel(const ZeilenListe *liste, Kartenzeile::Art art = Kartenzeile::Art::Karte)
{
    QStringList t;
    for (const Kartenzeile &z : liste->modell()->zeilen())
        if (z.art == art)
            t << z.titel;
    return t;
}

// Clicks a row's action ("" for the card itself) where the user would.
inline void klicke(ZeilenListe *liste, int zeile, const QString &aktion = {})
{
    QVERIFY(zeile >= 0);
    liste->scrollTo(liste->modell()->index(zeile));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->klickPunkt(zeile, aktion));
}

} // namespace BueroTest
