#include "AngebotDetailScreen.h"
#include "BaustelleDetailScreen.h"
#include "BaustellenScreen.h"
#include "BueroScreen.h"
#include "EchteEingabe.h"
#include "KundeDetailScreen.h"
#include "KundenScreen.h"
#include "LagerScreen.h"
#include "LeistungsAuswahl.h"
#include "Listenbestand.h"
#include "Links.h"
#include "MitarbeiterDetailScreen.h"
#include "MitarbeiterScreen.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "OberflaechenTest.h"
#include "Repo.h"
#include "Start.h"
#include "TeilDetailScreen.h"
#include "TeileBuchenScreen.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "Testfenster.h"
#include "Zugang.h"
#include "Zugangsbaum.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Zugangsbaum;

namespace {

// The events a screen reader hears, kept while a test listens.
QList<std::pair<QAccessible::Event, QAccessible::Id>> gehoert;
QList<QVariant> werte;

void hoere(QAccessibleEvent *e)
{
    QAccessibleInterface *i = e->accessibleInterface();
    gehoert.append({e->type(), i ? QAccessible::uniqueId(i) : 0});
    if (e->type() == QAccessible::ValueChanged)
        werte.append(static_cast<QAccessibleValueChangeEvent *>(e)->value());
}

// The name changes told, each with the row's name as it was then: what a screen reader that keeps the
// names of rows it has met (as Orca does) gets to read.
QList<std::pair<QAccessible::Id, QString>> neueNamen;

void hoereNamen(QAccessibleEvent *e)
{
    hoere(e);
    if (e->type() == QAccessible::NameChanged)
        if (QAccessibleInterface *i = e->accessibleInterface())
            neueNamen.append({QAccessible::uniqueId(i), i->text(QAccessible::Name)});
}

} // namespace

// The lists as a screen-reader user and a keyboard user work them: every row of every list acts through
// its accessibility actions as a click acts on it (a part, a site, a customer, an offer, an employee,
// a service opened; quantities booked; an appointment ticked; an invoice paid), lists and rows take the
// focus through the interface, the focused row is told and loses its focus with the list; the painted
// controls answer keys, and leaving a page brings the focus back to the row it was opened from.
class TestListenZugang : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_u;
    std::unique_ptr<Navigation> m_nav;
    qint64 m_baustelle = 0;
    qint64 m_kunde = 0;
    qint64 m_teilA = 0;
    qint64 m_teilB = 0;

    QAccessibleInterface *fenster() const { return QAccessible::queryAccessibleInterface(m_nav.get()); }

    QAccessibleInterface *liste(const QString &name) const { return suche(fenster(), rolleUndName(QAccessible::List, name)); }

    QAbstractItemView *ansicht(QAccessibleInterface *liste) const
    {
        return liste ? qobject_cast<QAbstractItemView *>(liste->object()) : nullptr;
    }

    // A tab screen, or the office on one of its tabs (chosen as a screen reader chooses it).
    QWidget *zeigeTab(const QString &tab)
    {
        QWidget *seite = nullptr;
        if (tab == u"Lager")
            seite = new LagerScreen;
        else if (tab == u"Baustellen")
            seite = new BaustellenScreen;
        else if (tab == u"Kunden")
            seite = new KundenScreen;
        else if (tab == u"Mitarbeiter")
            seite = new MitarbeiterScreen;
        else
            seite = new BueroScreen;
        Testfenster::zeige(*m_nav, seite);
        if (qobject_cast<BueroScreen *>(seite) && tab != u"Termine") {
            QAccessibleInterface *reiter = suche(fenster(), [&](QAccessibleInterface *i) {
                return i->role() == QAccessible::RadioButton && i->text(QAccessible::Name) == tab;
            });
            [&] {
                QVERIFY2(reiter, qPrintable(tab));
                QVERIFY(tue(reiter, QAccessibleActionInterface::pressAction()));
            }();
        }
        return seite;
    }

    // Types into the page's search field through its accessible, as a screen reader does.
    void sucheNach(const QString &name, const QString &text)
    {
        QAccessibleInterface *feld = suche(fenster(), rolleUndName(QAccessible::EditableText, name));
        QVERIFY(feld);
        feld->setText(QAccessible::Value, text);
    }

    // Tabs into the list and walks down with the arrow keys to the row that begins with `anfang`, as a
    // keyboard user gets there; the list, or null where that fails.
    QAccessibleInterface *tasteZurZeile(const QString &name, const QString &anfang)
    {
        QAccessibleInterface *l = nullptr;
        bool angekommen = false;
        [&] {
            QAccessibleInterface *z = nullptr;
            QTRY_VERIFY((l = liste(name)) && (z = zeileMit(l, anfang)));
            QAbstractItemView *v = ansicht(l);
            v->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(v->hasFocus());
            for (int i = 0; i < 10 && v->currentIndex().row() != l->indexOfChild(z); ++i)
                QTest::keyClick(v, Qt::Key_Down);
            QCOMPARE(v->currentIndex().row(), l->indexOfChild(z));
            angekommen = true;
        }();
        return angekommen ? l : nullptr;
    }

private slots:
    void initTestCase()
    {
        richteOberflaecheEin();
        verbindeAnschluesse();
    }

    void init()
    {
        m_u = std::make_unique<TestUmgebung>();
        m_u->oeffneRepo();
        const Listenbestand::Ids ids = Listenbestand::fuelle();
        m_baustelle = ids.baustelle;
        m_kunde = ids.kunde;
        m_teilA = ids.teilA;
        m_teilB = ids.teilB;
        m_nav = Testfenster::oeffne();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
    }

    void cleanup()
    {
        Zugang::setzeHoerer(nullptr);
        Links::setzeOeffner(nullptr);
        m_nav.reset();
        m_u.reset();
    }

    void oeffnen_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("suche");
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("seite");
        QTest::newRow("part") << u"Lager"_s << u"ZT 1"_s << u"Teile im Lager"_s << u"Zugangstafel"_s
                              << u"TeilDetailScreen"_s;
        QTest::newRow("site") << u"Baustellen"_s << QString() << u"Baustellen"_s << u"Dach Lindenweg"_s
                              << u"BaustelleDetailScreen"_s;
        QTest::newRow("customer") << u"Kunden"_s << QString() << u"Kunden"_s << u"Musterbau GmbH"_s
                                  << u"KundeDetailScreen"_s;
        QTest::newRow("offer") << u"Angebote"_s << QString() << u"Angebote"_s << u"Dachsanierung"_s
                               << u"AngebotDetailScreen"_s;
        QTest::newRow("employee") << u"Mitarbeiter"_s << QString() << u"Mitarbeiter"_s << u"Jonas Falk"_s
                                  << u"MitarbeiterDetailScreen"_s;
    }

    // The row's click is its press action, named for what it does; pressed, the row's page opens, and
    // back from it the list has the focus on that row.
    void oeffnen()
    {
        QFETCH(QString, tab);
        QFETCH(QString, suche);
        QFETCH(QString, liste);
        QFETCH(QString, zeile);
        QFETCH(QString, seite);
        QWidget *tabSeite = zeigeTab(tab);
        if (!suche.isEmpty())
            sucheNach(u"Kürzel oder Name suchen"_s, suche);
        QAccessibleInterface *l = nullptr;
        QTRY_VERIFY((l = this->liste(liste)));
        QAccessibleInterface *z = nullptr;
        QTRY_VERIFY((z = zeileMit(l, zeile)));
        QCOMPARE(z->role(), QAccessible::ListItem);
        QCOMPARE(aktion(z, u"Öffnen"_s), QAccessibleActionInterface::pressAction());
        QVERIFY(tue(z, u"Öffnen"_s));
        QTRY_COMPARE(QString::fromLatin1(m_nav->oben()->metaObject()->className()), seite);

        QAccessibleInterface *zurueck = Zugangsbaum::suche(fenster(), bedienbar(u"Zurück"_s));
        QVERIFY(zurueck);
        QVERIFY(tue(zurueck, QAccessibleActionInterface::pressAction()));
        QTRY_COMPARE(m_nav->oben(), tabSeite);
        l = this->liste(liste);
        QAccessibleInterface *fokus = l->focusChild();
        QVERIFY(fokus);
        QVERIFY(fokus->text(QAccessible::Name).startsWith(zeile));
        QVERIFY(fokus->state().focused);
    }

    // Tabbed into, a list whose first rows only show (the figures over the stock, a category's heading)
    // has the focus on its first row that acts from the moment it has the focus: what a screen reader asks
    // then is that row, not the figures before it.
    void hineinAufErsteBedienbareZeile_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("stock") << u"Lager"_s << u"Teile im Lager"_s << u"Zugangstafel, ZT 1"_s;
        QTest::newRow("follow-ups") << u"Termine"_s << u"Wiedervorlagen und Termine"_s << QString();
    }
    void hineinAufErsteBedienbareZeile()
    {
        QFETCH(QString, tab);
        QFETCH(QString, liste);
        QFETCH(QString, zeile);
        QWidget *seite = zeigeTab(tab);
        if (tab == u"Lager"_s)
            sucheNach(u"Kürzel oder Name suchen"_s, u"ZT"_s);
        QAccessibleInterface *l = nullptr;
        QTRY_VERIFY((l = this->liste(liste)) && l->childCount() > 1 && (zeile.isEmpty() || zeileMit(l, zeile)));
        QAbstractItemView *v = ansicht(l);
        QVERIFY(QTest::qWaitForWindowActive(m_nav.get()));
        QString gesagt;
        bool bedienbar = false;
        const QMetaObject::Connection c = connect(qApp, &QApplication::focusChanged, this, [&](QWidget *, QWidget *jetzt) {
            if (jetzt != v)
                return;
            QAccessibleInterface *f = l->focusChild();
            gesagt = f ? f->text(QAccessible::Name) : QString();
            bedienbar = f && !aktion(f, QAccessibleActionInterface::pressAction()).isEmpty();
        });
        // From the control before the list, by Tab.
        QWidget *davor = v->previousInFocusChain();
        while (davor != v && (!davor->isVisible() || !(davor->focusPolicy() & Qt::TabFocus) || !seite->isAncestorOf(davor)))
            davor = davor->previousInFocusChain();
        davor->setFocus(Qt::TabFocusReason);
        EchteEingabe::taste(m_nav.get(), Qt::Key_Tab);
        disconnect(c);
        QCOMPARE(QApplication::focusWidget(), v);
        QVERIFY2(bedienbar, qPrintable(gesagt));
        if (!zeile.isEmpty())
            QVERIFY2(gesagt.startsWith(zeile), qPrintable(gesagt));
    }

    // A row met once changes its figures: a site gets five parts booked through its detail, a part's stock
    // is counted anew; the row tells its new name, which holds the new figure.
    void zeileSagtNeuenNamen_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("neu");
        QTest::newRow("site booked") << u"Baustellen"_s << u"Dach Lindenweg"_s << u"5 Teile"_s;
        QTest::newRow("stock counted") << u"Lager"_s << u"Zugangstafel, ZT 1"_s << u"Gesamt 25"_s;
    }
    void zeileSagtNeuenNamen()
    {
        QFETCH(QString, tab);
        QFETCH(QString, zeile);
        QFETCH(QString, neu);
        neueNamen.clear();
        Zugang::setzeHoerer(hoereNamen);
        zeigeTab(tab);
        const QString listenName = tab == u"Lager"_s ? u"Teile im Lager"_s : tab;
        if (tab == u"Lager"_s)
            sucheNach(u"Kürzel oder Name suchen"_s, u"ZT"_s);
        QAccessibleInterface *l = nullptr;
        QAccessibleInterface *z = nullptr;
        QTRY_VERIFY((l = liste(listenName)) && (z = zeileMit(l, zeile)));
        const QAccessible::Id id = QAccessible::uniqueId(z);
        QVERIFY2(!z->text(QAccessible::Name).contains(neu), qPrintable(z->text(QAccessible::Name)));

        if (tab == u"Baustellen"_s) {
            QVERIFY(tue(z, u"Öffnen"_s));
            QTRY_VERIFY(qobject_cast<BaustelleDetailScreen *>(m_nav->oben()));
            QTRY_VERIFY(OberflaechenTest::geladen(m_nav->oben()));
            QAccessibleInterface *fab = nullptr;
            QTRY_VERIFY((fab = suche(fenster(), bedienbar(u"Teile buchen"_s))));
            QVERIFY(tue(fab, QAccessibleActionInterface::pressAction()));
            QTRY_VERIFY(qobject_cast<TeileBuchenScreen *>(m_nav->oben()));
            QTRY_VERIFY(OberflaechenTest::geladen(m_nav->oben()));
            sucheNach(u"Kürzel oder Name suchen"_s, u"ZT"_s);
            QAccessibleInterface *teil = nullptr;
            QTRY_VERIFY((teil = zeileMit(liste(u"Verfügbare Teile"_s), u"ZT 1"_s)));
            teil->valueInterface()->setCurrentValue(5);
            QAccessibleInterface *buchen = nullptr;
            QTRY_VERIFY((buchen = suche(fenster(), bedienbar(u"5 Teile buchen"_s))));
            QVERIFY(tue(buchen, QAccessibleActionInterface::pressAction()));
            QTRY_VERIFY(qobject_cast<BaustelleDetailScreen *>(m_nav->oben()));
            QVERIFY(tue(suche(fenster(), bedienbar(u"Zurück"_s)), QAccessibleActionInterface::pressAction()));
            QTRY_VERIFY(qobject_cast<BaustellenScreen *>(m_nav->oben()));
        } else {
            Repo::i().setzeBestand(m_teilA, 25);
        }

        QTRY_VERIFY(std::any_of(neueNamen.cbegin(), neueNamen.cend(), [&](const auto &n) {
            return n.first == id && n.second.contains(neu);
        }));
        // The row a screen reader holds is the one it meets again, and it reads the same.
        QAccessibleInterface *jetzt = zeileMit(liste(listenName), zeile);
        QVERIFY(jetzt);
        QCOMPARE(QAccessible::uniqueId(jetzt), id);
        QVERIFY(jetzt->text(QAccessible::Name).contains(neu));
    }

    // Two parts booked with their quantities: one raised step by step, the other set as a value; each
    // change is told on the focused row.
    void teileBuchen()
    {
        Zugang::setzeHoerer(hoere);
        m_nav->push(new BaustelleDetailScreen(m_baustelle));
        QTRY_VERIFY(OberflaechenTest::geladen(m_nav->oben()));
        QAccessibleInterface *fab = nullptr;
        QTRY_VERIFY((fab = suche(fenster(), bedienbar(u"Teile buchen"_s))));
        QVERIFY(tue(fab, QAccessibleActionInterface::pressAction()));
        QTRY_VERIFY(qobject_cast<TeileBuchenScreen *>(m_nav->oben()));
        QTRY_VERIFY(OberflaechenTest::geladen(m_nav->oben()));
        sucheNach(u"Kürzel oder Name suchen"_s, u"ZT"_s);

        QAccessibleInterface *l = nullptr;
        QAccessibleInterface *a = nullptr;
        QTRY_VERIFY((l = liste(u"Verfügbare Teile"_s)) && (a = zeileMit(l, u"ZT 1"_s)) && zeileMit(l, u"ZT 2"_s));
        QVERIFY(a->valueInterface());
        QCOMPARE(a->valueInterface()->currentValue().toInt(), 0);
        QCOMPARE(a->valueInterface()->maximumValue().toInt(), 10);
        gehoert.clear();
        werte.clear();
        QVERIFY(tue(a, u"Menge erhöhen"_s));
        QVERIFY(tue(a, u"Menge erhöhen"_s));
        a = zeileMit(l, u"ZT 1"_s);
        QCOMPARE(a->valueInterface()->currentValue().toInt(), 2);
        QCOMPARE(a->text(QAccessible::Value), u"2"_s);
        QVERIFY(a->state().focused);
        QCOMPARE(werte, (QList<QVariant>{1, 2}));
        const auto wertVonA = std::find_if(gehoert.cbegin(), gehoert.cend(), [&](const auto &e) {
            return e.first == QAccessible::ValueChanged && e.second == QAccessible::uniqueId(a);
        });
        QVERIFY2(wertVonA != gehoert.cend(), "the change is not told on the focused row");

        QAccessibleInterface *b = zeileMit(l, u"ZT 2"_s);
        b->valueInterface()->setCurrentValue(3);
        b = zeileMit(l, u"ZT 2"_s);
        QCOMPARE(b->valueInterface()->currentValue().toInt(), 3);
        // Beyond what is there the value stays at the most.
        b->valueInterface()->setCurrentValue(99);
        QCOMPARE(zeileMit(l, u"ZT 2"_s)->valueInterface()->currentValue().toInt(), 6);
        zeileMit(l, u"ZT 2"_s)->valueInterface()->setCurrentValue(3);

        QAccessibleInterface *knopf = suche(fenster(), bedienbar(u"5 Teile buchen"_s));
        QVERIFY(knopf);
        QVERIFY(tue(knopf, QAccessibleActionInterface::pressAction()));
        QTRY_VERIFY(qobject_cast<BaustelleDetailScreen *>(m_nav->oben()));
        QMap<qint64, qint64> gebucht;
        for (const BaustellenTeil &t : Repo::i().teileAufBaustelle(m_baustelle))
            gebucht[*t.teil.id] = t.menge;
        QCOMPARE(gebucht, (QMap<qint64, qint64>{{m_teilA, 2}, {m_teilB, 3}}));
    }

    // The appointment's tick is its toggle, and its state is checked.
    void terminAbhaken()
    {
        zeigeTab(u"Termine"_s);
        QAccessibleInterface *l = nullptr;
        QAccessibleInterface *z = nullptr;
        QTRY_VERIFY((l = liste(u"Wiedervorlagen und Termine"_s)) && (z = zeileMit(l, u"offen, Gerüst abbauen"_s)));
        QVERIFY(z->state().checkable);
        QVERIFY(!z->state().checked);
        QCOMPARE(aktion(z, u"Erledigt"_s), QAccessibleActionInterface::toggleAction());
        QVERIFY(tue(z, u"Erledigt"_s));
        QTRY_VERIFY(Repo::i().termine().first().termin.erledigt);
        QTRY_VERIFY((z = zeileMit(l, u"erledigt, Gerüst abbauen"_s)));
        QVERIFY(z->state().checked);
    }

    // The invoice's painted buttons are its actions by their names.
    void rechnungBezahlt()
    {
        zeigeTab(u"Rechnungen"_s);
        QAccessibleInterface *l = nullptr;
        QAccessibleInterface *z = nullptr;
        QTRY_VERIFY((l = liste(u"Rechnungen"_s)) && (z = zeileMit(l, u"Rechnung RE-2026-004"_s)));
        QVERIFY(!aktion(z, u"Mahnung"_s).isEmpty());
        // The card itself does nothing, so it has no press.
        QVERIFY(aktion(z, QAccessibleActionInterface::pressAction()).isEmpty());
        QVERIFY(tue(z, u"Bezahlt"_s));
        QTRY_COMPARE(Repo::i().forderungen().first().bericht.status, u"bezahlt"_s);
        QTRY_VERIFY((z = zeileMit(l, u"Rechnung RE-2026-004"_s)) && !aktion(z, u"offen"_s).isEmpty());
        QVERIFY(aktion(z, u"Bezahlt"_s).isEmpty());
    }

    // A service of the catalogue is taken over by its row's action.
    void leistungUebernehmen()
    {
        m_nav->push(new QWidget);
        auto *auswahl = new LeistungsAuswahl(m_nav->oben());
        auswahl->open();
        QTRY_VERIFY(auswahl->isVisible());
        QAccessibleInterface *l = nullptr;
        QTRY_VERIFY((l = liste(u"Leistungen"_s)));
        QAccessibleInterface *z = nullptr;
        for (int i = 0; i < l->childCount() && !z; ++i)
            if (!aktion(l->child(i), u"Übernehmen"_s).isEmpty())
                z = l->child(i);
        QVERIFY(z);
        const QString name = z->text(QAccessible::Name);
        QVERIFY(tue(z, u"Übernehmen"_s));
        QTRY_COMPARE(auswahl->result(), int(QDialog::Accepted));
        QVERIFY(auswahl->gewaehlteLeistung());
        QVERIFY(name.startsWith(auswahl->gewaehlteLeistung()->name));
    }

    void fokusUeberZugang_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("stock") << u"Lager"_s << u"Teile im Lager"_s << u"Zugangsbohle"_s;
        QTest::newRow("sites") << u"Baustellen"_s << u"Baustellen"_s << u"Dach Lindenweg"_s;
        QTest::newRow("customers") << u"Kunden"_s << u"Kunden"_s << u"Musterbau GmbH"_s;
        QTest::newRow("appointments") << u"Termine"_s << u"Wiedervorlagen und Termine"_s << u"offen, Gerüst"_s;
        QTest::newRow("invoices") << u"Rechnungen"_s << u"Rechnungen"_s << u"Rechnung RE-2026-004"_s;
        QTest::newRow("employees") << u"Mitarbeiter"_s << u"Mitarbeiter"_s << u"Jonas Falk"_s;
    }

    // The list and a row take the focus through their action; the focused row is told last and is the
    // list's focused child; once the focus has left the list, no row holds it.
    void fokusUeberZugang()
    {
        QFETCH(QString, tab);
        QFETCH(QString, liste);
        QFETCH(QString, zeile);
        Zugang::setzeHoerer(hoere);
        zeigeTab(tab);
        if (tab == u"Lager")
            sucheNach(u"Kürzel oder Name suchen"_s, u"ZT"_s);
        QAccessibleInterface *l = nullptr;
        QAccessibleInterface *z = nullptr;
        QTRY_VERIFY((l = this->liste(liste)) && (z = zeileMit(l, zeile)));
        QAbstractItemView *v = ansicht(l);
        QVERIFY(v);

        QVERIFY(tue(l, QAccessibleActionInterface::setFocusAction()));
        QTRY_VERIFY(v->hasFocus());
        v->clearFocus();
        gehoert.clear();
        QVERIFY(tue(z, QAccessibleActionInterface::setFocusAction()));
        QTRY_VERIFY(v->hasFocus());
        z = zeileMit(l, zeile);
        QVERIFY(z->state().focused);
        QCOMPARE(l->focusChild(), z);
        QCOMPARE(l->indexOfChild(z), v->currentIndex().row());
        QTRY_VERIFY(!gehoert.isEmpty());
        QCOMPARE(gehoert.last().first, QAccessible::Focus);
        QCOMPARE(gehoert.last().second, QAccessible::uniqueId(z));
        // Rows offer nothing that does nothing: Qt's selection toggle only where a row has a tick.
        QCOMPARE(aktion(z, QAccessibleActionInterface::toggleAction()).isEmpty(), !z->state().checkable);

        // Coming back into the list tells the row again, after the list itself.
        gehoert.clear();
        v->clearFocus();
        QVERIFY(!zeileMit(l, zeile)->state().focused);
        v->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!gehoert.isEmpty() && gehoert.last().second == QAccessible::uniqueId(zeileMit(l, zeile)));
        QCOMPARE(gehoert.last().first, QAccessible::Focus);

        // The search field (or the page) takes the focus: the row is no longer focused.
        m_nav->oben()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!v->hasFocus());
        QVERIFY(!zeileMit(l, zeile)->state().focused);
        QCOMPARE(l->focusChild() == zeileMit(l, zeile), false);
    }

    void nurAnzeigeOhneFokus_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QString>("anzeige");
        QTest::addColumn<QString>("erste");
        QTest::newRow("appointments") << u"Termine"_s << u"Wiedervorlagen und Termine"_s << u"Termine"_s
                                      << u"Zahlung überfällig"_s;
        QTest::newRow("stock") << u"Lager"_s << u"Teile im Lager"_s << u"16 im Lager"_s
                               << u"Anfangsstück mit Lochscheibe"_s;
    }

    // A row that only shows (a heading, the figures over the stock) takes no focus, by keyboard or through
    // the interface: Tab into the list lands on the first row that does something, the arrow keys pass
    // over the others, and the gap between the parts of a list is a separator.
    void nurAnzeigeOhneFokus()
    {
        QFETCH(QString, tab);
        QFETCH(QString, liste);
        QFETCH(QString, anzeige);
        QFETCH(QString, erste);
        zeigeTab(tab);
        QAccessibleInterface *l = nullptr;
        QAccessibleInterface *z = nullptr;
        QTRY_VERIFY((l = this->liste(liste)) && zeileMit(l, erste));
        QVERIFY((z = zeileMit(l, anzeige)));
        QVERIFY(!z->state().focusable);
        QVERIFY(aktion(z, QAccessibleActionInterface::setFocusAction()).isEmpty());
        for (int i = 0; i < l->childCount(); ++i)
            if (l->child(i)->text(QAccessible::Name).isEmpty())
                QCOMPARE(l->child(i)->role(), QAccessible::Separator);

        QAbstractItemView *v = ansicht(l);
        v->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(l->focusChild() && l->focusChild()->text(QAccessible::Name).startsWith(erste));
        const QAccessibleInterface *oben = l->focusChild();
        QTest::keyClick(v, Qt::Key_Up);
        QCOMPARE(l->focusChild(), oben);
        // The keys of the number pad (Num Lock off) come with their own modifier and walk the same way.
        for (const Qt::KeyboardModifier zusatz : {Qt::NoModifier, Qt::KeypadModifier}) {
            for (const Qt::Key taste : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home}) {
                QTest::keyClick(v, taste, zusatz);
                QVERIFY(l->focusChild());
                QVERIFY2(l->focusChild()->state().focusable, qPrintable(l->focusChild()->text(QAccessible::Name)));
            }
            QCOMPARE(l->focusChild(), oben);
        }
    }

    void tastenAufZeile_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("zusatz");
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("folge");
        QTest::newRow("space ticks") << u"Termine"_s << u"Wiedervorlagen und Termine"_s << u"offen, Gerüst"_s
                                     << int(Qt::Key_Space) << 0 << QString() << u"erledigt"_s;
        QTest::newRow("menu key ticks") << u"Termine"_s << u"Wiedervorlagen und Termine"_s << u"offen, Gerüst"_s
                                        << int(Qt::Key_Menu) << 0 << u"Erledigt"_s << u"erledigt"_s;
        QTest::newRow("delete asks") << u"Termine"_s << u"Wiedervorlagen und Termine"_s << u"offen, Gerüst"_s
                                     << int(Qt::Key_Delete) << 0 << QString() << u"Termin löschen?"_s;
        QTest::newRow("enter edits") << u"Termine"_s << u"Wiedervorlagen und Termine"_s << u"offen, Gerüst"_s
                                     << int(Qt::Key_Return) << 0 << QString() << u"Termin bearbeiten"_s;
        QTest::newRow("shift+f10 pays") << u"Rechnungen"_s << u"Rechnungen"_s << u"Rechnung RE-2026-004"_s
                                        << int(Qt::Key_F10) << int(Qt::ShiftModifier) << u"Bezahlt"_s
                                        << u"bezahlt"_s;
        QTest::newRow("menu key dunning") << u"Rechnungen"_s << u"Rechnungen"_s << u"Rechnung RE-2026-004"_s
                                          << int(Qt::Key_Menu) << 0 << u"Mahnung"_s << u"PDF wird erstellt …"_s;
        QTest::newRow("menu key calls") << u"Kunden"_s << u"Kunden"_s << u"Musterbau GmbH"_s << int(Qt::Key_Menu)
                                        << 0 << u"Anrufen"_s << u"tel"_s;
    }

    // Every painted control of a row answers the keyboard on the focused row: its own key, or the
    // context-menu key and Shift+F10, whose menu lists the row's actions; the arrow keys and Enter choose.
    void tastenAufZeile()
    {
        QFETCH(QString, tab);
        QFETCH(QString, liste);
        QFETCH(QString, zeile);
        QFETCH(int, taste);
        QFETCH(int, zusatz);
        QFETCH(QString, eintrag);
        QFETCH(QString, folge);
        auto links = std::make_unique<TestLinks>();
        const TestLinks *geoeffnet = links.get();
        Links::setzeOeffner(std::move(links));
        zeigeTab(tab);
        QAccessibleInterface *l = tasteZurZeile(liste, zeile);
        QVERIFY(l);
        QAbstractItemView *v = ansicht(l);

        QTest::keyClick(v, Qt::Key(taste), Qt::KeyboardModifiers(zusatz));
        if (!eintrag.isEmpty()) {
            QMenu *menue = nullptr;
            QTRY_VERIFY((menue = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
            QStringList eintraege;
            for (QAction *a : menue->actions())
                eintraege << a->text();
            QVERIFY2(eintraege.contains(eintrag), qPrintable(eintraege.join(u", "_s)));
            // The menu opens on its first entry; the arrow keys go on to the one wanted.
            for (int i = 0; i < eintraege.size() && menue->activeAction()->text() != eintrag; ++i)
                QTest::keyClick(menue, Qt::Key_Down);
            QTest::keyClick(menue, Qt::Key_Return);
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }
        if (folge == u"erledigt")
            QTRY_VERIFY(Repo::i().termine().first().termin.erledigt);
        else if (folge == u"bezahlt")
            QTRY_COMPARE(Repo::i().forderungen().first().bericht.status, u"bezahlt"_s);
        else if (folge == u"tel")
            QTRY_COMPARE(geoeffnet->geoeffnet.value(0).scheme(), u"tel"_s);
        else if (folge == u"PDF wird erstellt …")
            QTRY_VERIFY(OberflaechenTest::zeigt(m_nav.get(), folge));
        else
            QTRY_VERIFY(OberflaechenTest::dialog(m_nav.get())
                        && OberflaechenTest::dialog(m_nav.get())->accessibleName() == folge);
    }

    void fokusZurueck_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<bool>("umbenennen");
        QTest::newRow("stock") << u"Lager"_s << u"Teile im Lager"_s << u"Zugangsbohle"_s << false;
        QTest::newRow("sites") << u"Baustellen"_s << u"Baustellen"_s << u"Dach Lindenweg"_s << false;
        QTest::newRow("customers") << u"Kunden"_s << u"Kunden"_s << u"Musterbau GmbH"_s << false;
        // Renamed on its page, the customer moves to the top of the list, which is laid out anew.
        QTest::newRow("customer moved") << u"Kunden"_s << u"Kunden"_s << u"Musterbau GmbH"_s << true;
        QTest::newRow("offers") << u"Angebote"_s << u"Angebote"_s << u"Dachsanierung"_s << false;
        QTest::newRow("employees") << u"Mitarbeiter"_s << u"Mitarbeiter"_s << u"Jonas Falk"_s << false;
    }

    // Enter on a row opens its page; Escape leaves it, and the focus is on that row again.
    void fokusZurueck()
    {
        QFETCH(QString, tab);
        QFETCH(QString, liste);
        QFETCH(QString, zeile);
        QFETCH(bool, umbenennen);
        Repo::i().speichereKunde(Kunde{.name = u"Berger"_s});
        Repo::i().speichereMitarbeiter(Mitarbeiter{.name = u"Anna Berg"_s, .stundenlohn = 20});
        Repo::i().speichereBaustelle(Baustelle{.name = u"Anbau Berger"_s});
        QWidget *seite = zeigeTab(tab);
        if (tab == u"Lager")
            sucheNach(u"Kürzel oder Name suchen"_s, u"ZT"_s);
        QAccessibleInterface *l = tasteZurZeile(liste, zeile);
        QVERIFY(l);
        QAbstractItemView *v = ansicht(l);
        QTest::keyClick(v, Qt::Key_Return);
        QTRY_VERIFY(m_nav->oben() != seite);
        QTRY_VERIFY(OberflaechenTest::geladen(m_nav->oben()));
        QVERIFY(!v->hasFocus());
        QString name = zeile;
        if (umbenennen) {
            Kunde k = *Repo::i().kunde(m_kunde);
            k.name = name = u"Aaron Musterbau"_s;
            Repo::i().speichereKunde(k);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(m_nav->oben(), seite);
        QTRY_VERIFY(v->hasFocus());
        QTRY_VERIFY(zeileMit(l, name) && v->currentIndex().row() == l->indexOfChild(zeileMit(l, name)));
        QVERIFY(zeileMit(l, name)->state().focused);
    }
};

KORVI_TEST(TestListenZugang)
#include "tst_listenzugang.moc"
