#pragma once

// What the warehouse screen tests share: a new store with the consent and setup markers, a window
// around the screen under test, and short ways to parts by their codes.

#include "Navigation.h"
#include "Oberflaeche.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "Snackbar.h"
#include "TestUmgebung.h"

#include <QDateTime>
#include <QTest>
#include <memory>

namespace LagerTest {

using namespace Qt::Literals::StringLiterals;

// A new store of the 306 catalogue parts at stock 0, past consent and setup.
class Umgebung
{
public:
    Umgebung()
    {
        m_umgebung.oeffneRepo();
        const QByteArray jetzt = QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8();
        TestUmgebung::schreibeDatei(m_umgebung.dokumente() + u"/korvi_agb_ok"_s, jetzt);
        TestUmgebung::schreibeDatei(m_umgebung.dokumente() + u"/korvi_einrichtung_ok"_s, jetzt);
        // The bottom of the stack, as the main frame is: pages above it can close.
        m_fenster.push(new QWidget);
        m_fenster.resize(412, 860);
        m_fenster.show();
    }

    TestUmgebung &umgebung() { return m_umgebung; }
    Navigation &fenster() { return m_fenster; }

    // Pushes a page and waits until its data loader has applied a result.
    template <typename S>
    S *zeige(S *seite, RepoBuilderBasis *daten)
    {
        m_fenster.push(seite);
        if (!QTest::qWaitFor([daten] { return daten->geladen(); }, 5000))
            qFatal("no data");
        return seite;
    }

    QString snack() const
    {
        const Snackbar *s = Snackbar::aktuelle(const_cast<Navigation *>(&m_fenster));
        return s ? s->text() : QString();
    }

private:
    TestUmgebung m_umgebung;
    Navigation m_fenster;
};

inline TeilMitBestand teil(const QString &kuerzel)
{
    for (const TeilMitBestand &t : Repo::i().teileMitBestand(std::nullopt, kuerzel))
        if (t.teil.kuerzel == kuerzel)
            return t;
    qFatal("no part %s", qPrintable(kuerzel));
}

inline qint64 teilId(const QString &kuerzel) { return *teil(kuerzel).teil.id; }

// Changes a stored part through the store.
template <typename F>
void aendere(const QString &kuerzel, F f)
{
    Teil t = teil(kuerzel).teil;
    f(t);
    Repo::i().speichereTeil(t);
}

inline qint64 baustelle(const QString &name, const QString &status = u"aktiv"_s)
{
    Baustelle b;
    b.name = name;
    b.status = status;
    return Repo::i().speichereBaustelle(b);
}

} // namespace LagerTest
