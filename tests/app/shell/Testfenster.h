#pragma once

// The window the screen tests drive, the pages they open in it, and the stock they book: a phone-sized
// navigation over an empty first page, and the seeded part "SF 60" with some of it on a site. The store
// must be open.

#include "Navigation.h"
#include "OberflaechenTest.h"
#include "Repo.h"

#include <QTest>
#include <memory>

namespace Testfenster {

using namespace Qt::Literals::StringLiterals;

// The phone-sized window, shown; the test waits for it as it needs (exposed, or active for keys).
inline std::unique_ptr<Navigation> oeffne()
{
    auto nav = std::make_unique<Navigation>();
    nav->resize(412, 900);
    nav->push(new QWidget);
    nav->show();
    return nav;
}

// Opens the page and waits until it shows with its data, where it loads any.
inline QWidget *zeige(Navigation &nav, QWidget *seite)
{
    nav.push(seite);
    [&] {
        QTRY_VERIFY(seite->isVisible()
                    && (OberflaechenTest::geladen(seite) || seite->findChildren<RepoBuilderBasis *>().isEmpty()));
    }();
    return seite;
}

// The seeded "SF 60" (the search also finds longer abbreviations), ten in stock and three of them booked
// onto the site; 0 when the seed lacks it.
inline qint64 bucheSf60(qint64 baustelle)
{
    qint64 teil = 0;
    for (const TeilMitBestand &t : Repo::i().teileMitBestand(std::nullopt, u"SF 60"_s))
        if (t.teil.kuerzel == u"SF 60"_s)
            teil = *t.teil.id;
    if (teil > 0) {
        Repo::i().setzeBestand(teil, 10);
        Repo::i().bucheMehrere(baustelle, {{teil, 3}});
    }
    return teil;
}

} // namespace Testfenster
