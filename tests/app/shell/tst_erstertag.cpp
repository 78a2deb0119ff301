// A new user's first day in the real window, from an empty documents folder, at a phone's and a desk's
// width: every step by pointer, wheel and keyboard as a hand gives them (to the window, which finds the
// widget under the pointer or the focus), then what the screen shows, what a screen reader finds and what
// the store holds. A step that fails ends the day and says what the window showed then.

#include "BaustellenTeileListe.h"
#include "BottomSheet.h"
#include "BuchenDelegate.h"
#include "DateiDialog.h"
#include "EchteEingabe.h"
#include "EinstellungenScreen.h"
#include "EinstellungsZeile.h"
#include "ErstesBild.h"
#include "HauptRahmen.h"
#include "HauptScreen.h"
#include "MengenStepper.h"
#include "Navigation.h"
#include "OberflaechenTest.h"
#include "Repo.h"
#include "Seite.h"
#include "Snackbar.h"
#include "Start.h"
#include "Teilen.h"
#include "TermineTab.h"
#include "TestLauf.h"
#include "TestUmgebung.h"
#include "TextFeld.h"
#include "ZeilenListe.h"
#include "Zugangsbaum.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

// A helper that failed has said why; the step ends there.
#define MACHE(...)                                                                                         \
    do {                                                                                                   \
        __VA_ARGS__;                                                                                       \
        if (QTest::currentTestFailed())                                                                    \
            return;                                                                                        \
    } while (false)

namespace {

// What the sharing and the save and open dialogs were given; the desktop's own would open folders and
// native dialogs that no test can answer.
struct Ablage
{
    QStringList geteilt;
    QStringList gespeichert;
    // The file the open dialog is answered with.
    QString oeffnen;
    QString ordner;
};

class TeilenAufzeichnung : public Teilen
{
public:
    explicit TeilenAufzeichnung(Ablage &a) : m_a(a) {}
    void teile(const QStringList &dateien, const QString &) override { m_a.geteilt << dateien; }

private:
    Ablage &m_a;
};

// The user puts each file under its suggested name into one folder, and opens the file set for it.
class DialogAufzeichnung : public DateiDialog
{
public:
    explicit DialogAufzeichnung(Ablage &a) : m_a(a) {}
    std::optional<QString> speichernUnter(QWidget *, const QString &, const QString &vorschlag,
                                          const QStringList &) override
    {
        m_a.gespeichert << m_a.ordner + u'/' + vorschlag;
        return m_a.gespeichert.constLast();
    }
    std::optional<QString> oeffnen(QWidget *, const QStringList &) override
    {
        if (m_a.oeffnen.isEmpty())
            return std::nullopt;
        return m_a.oeffnen;
    }

private:
    Ablage &m_a;
};

} // namespace

class TestErsterTag : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_u;
    std::unique_ptr<Navigation> m_fenster;
    HauptScreen *m_haupt = nullptr;
    qint64 m_kunde = 0;
    qint64 m_baustelle = 0;
    qint64 m_teil = 0;
    Ablage m_ablage;

    // ---- what the user sees --------------------------------------------------------------------------

    QWidget *oben() const { return m_fenster->oben(); }
    HauptRahmen *rahmen() const { return m_haupt->rahmen(); }
    // The title of the page on top; empty for the main frame.
    QString titel() const
    {
        const auto *seite = qobject_cast<Seite *>(oben());
        return seite ? seite->titel() : QString();
    }

    // Where the user looks now: the topmost dialog over the window, else the topmost page.
    QWidget *vorn() const
    {
        QWidget *d = OberflaechenTest::dialog(m_fenster.get());
        return d ? d : oben();
    }

    // The shown button with this text (or accessible name) on what lies in front.
    QAbstractButton *knopf(const QString &text) const { return OberflaechenTest::knopf(vorn(), text); }

    bool zeigt(const QString &text) const { return OberflaechenTest::zeigt(vorn(), text); }

    // A shown accessible of that role and name in the window, as a screen reader finds it.
    QAccessibleInterface *zugang(QAccessible::Role rolle, const QString &name) const
    {
        return Zugangsbaum::suche(QAccessible::queryAccessibleInterface(m_fenster.get()),
                                  Zugangsbaum::rolleUndName(rolle, name));
    }

    // Every text a screen reader finds in the window, in its order: for a failure's message.
    QStringList gesehen() const
    {
        QStringList namen;
        std::function<void(QAccessibleInterface *, int)> gehe = [&](QAccessibleInterface *i, int tiefe) {
            if (!i || tiefe > 40 || i->state().invisible)
                return;
            if (const QString n = i->text(QAccessible::Name); !n.isEmpty())
                namen << n;
            for (int k = 0; k < i->childCount(); ++k)
                gehe(i->child(k), tiefe + 1);
        };
        gehe(QAccessible::queryAccessibleInterface(m_fenster.get()), 0);
        return namen;
    }

    // Whether a screen reader finds a shown accessible of that name, whatever its role.
    bool liest(const QString &name) const
    {
        return Zugangsbaum::suche(QAccessible::queryAccessibleInterface(m_fenster.get()), [&](QAccessibleInterface *i) {
            return i->text(QAccessible::Name) == name && !i->state().invisible;
        });
    }

    // Whether the appointment's row is read as ticked.
    bool terminAbgehakt(const QString &titel) const
    {
        QAccessibleInterface *liste = zugang(QAccessible::List, u"Wiedervorlagen und Termine"_s);
        for (int i = 0; liste && i < liste->childCount(); ++i)
            if (QAccessibleInterface *k = liste->child(i); k && k->text(QAccessible::Name).contains(titel))
                return k->state().checked && !k->text(QAccessible::Name).startsWith(u"offen"_s);
        return false;
    }

    // ---- what the user does ---------------------------------------------------------------------------

    // The scrolling page that w lies on, if any.
    static QAbstractScrollArea *seitenBereich(QWidget *w)
    {
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (auto *bereich = qobject_cast<QAbstractScrollArea *>(p); bereich && bereich->viewport()->isAncestorOf(w))
                return bereich;
        return nullptr;
    }

    // Turns the wheel over the page until all of w is in view, as a user scrolls to a control below.
    static void rolleZu(QWidget *w)
    {
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            auto *bereich = qobject_cast<QAbstractScrollArea *>(p);
            if (!bereich || !bereich->viewport()->isAncestorOf(w))
                continue;
            for (int i = 0; i < 200; ++i) {
                const QRect feld(w->mapTo(bereich->viewport(), QPoint()), w->size());
                const QRect sicht = bereich->viewport()->rect();
                const int rasten = feld.top() < sicht.top() ? 1 : feld.bottom() > sicht.bottom() ? -1 : 0;
                if (rasten == 0)
                    break;
                const int vorher = bereich->verticalScrollBar()->value();
                EchteEingabe::rad(bereich->viewport(), rasten);
                if (bereich->verticalScrollBar()->value() == vorher)
                    break;
            }
        }
    }

    // A press and release on the middle of w once it is in view and has come to rest (pages slide in) and
    // uncovered; fails when something else stays over it.
    void tippe(QWidget *w, QPoint punkt = {})
    {
        QVERIFY(w);
        rolleZu(w);
        if (punkt.isNull())
            punkt = w->rect().center();
        const auto frei = [&] {
            QWidget *darunter = EchteEingabe::unter(w, punkt);
            return darunter == w || w->isAncestorOf(darunter);
        };
        // Something over it at the lower edge of its page (a short message): the user scrolls on a little,
        // as far as the page goes, or else waits for the message to go.
        for (int i = 0; i < 6 && !QTest::qWaitFor(frei, 300); ++i) {
            QAbstractScrollArea *bereich = seitenBereich(w);
            if (!bereich)
                break;
            const int vorher = bereich->verticalScrollBar()->value();
            EchteEingabe::rad(bereich->viewport(), -1);
            if (bereich->verticalScrollBar()->value() == vorher)
                break;
        }
        if (!QTest::qWaitFor(frei, Snackbar::standardDauer + 2000)) {
            const QString name = w->accessibleName().isEmpty() ? w->objectName() : w->accessibleName();
            QStringList kette;
            for (QWidget *x = EchteEingabe::unter(w, punkt); x; x = x->parentWidget())
                kette << QString::fromLatin1(x->metaObject()->className()) + u'#' + x->objectName();
            QFAIL(qPrintable(u"Über „%1“ liegt %2"_s.arg(name, kette.join(u" < "_s))));
        }
        EchteEingabe::klick(EchteEingabe::auf(w, punkt), EchteEingabe::spaeter());
    }

    void tippe(const QString &text)
    {
        QAbstractButton *k = knopf(text);
        QVERIFY2(k, qPrintable(u"Kein Knopf „%1“"_s.arg(text)));
        QVERIFY2(k->isEnabled(), qPrintable(u"„%1“ ist gesperrt"_s.arg(text)));
        MACHE(tippe(k));
    }

    // Taps into the field, selects what it holds and types the text over it, key by key.
    void schreibe(QWidget *feld, const QString &text)
    {
        QVERIFY(feld);
        MACHE(tippe(feld));
        QVERIFY(feld->hasFocus() || feld->isAncestorOf(QApplication::focusWidget()));
        EchteEingabe::taste(feld, Qt::Key_A, Qt::ControlModifier);
        EchteEingabe::schreibe(feld, text);
    }

    void schreibe(const QString &label, const QString &text)
    {
        TextFeld *f = OberflaechenTest::feld(vorn(), label);
        QVERIFY2(f, qPrintable(u"Kein Feld „%1“"_s.arg(label)));
        MACHE(schreibe(f, text));
        QCOMPARE(f->text(), text);
    }

    // Taps the row of the named list that a screen reader reads as beginning so, wheeling the list until
    // the row is in view; `wo` picks the point in the row's rectangle of the viewport, by default near its
    // top (the last row reaches down over the free room below the cards).
    void tippeZeile(const QString &liste, const QString &anfang, std::function<QPoint(const QRect &)> wo = {})
    {
        if (!wo)
            wo = [](const QRect &r) { return QPoint(r.center().x(), r.top() + 24); };
        QAccessibleInterface *l = nullptr;
        QAccessibleInterface *zeile = nullptr;
        QTRY_VERIFY2((l = zugang(QAccessible::List, liste)) && (zeile = Zugangsbaum::zeileMit(l, anfang)),
                     qPrintable(u"Keine Zeile „%1“ in „%2“"_s.arg(anfang, liste)));
        auto *ansicht = qobject_cast<QAbstractItemView *>(l->object());
        QVERIFY(ansicht);
        QPoint punkt;
        for (int i = 0; i < 100; ++i) {
            zeile = Zugangsbaum::zeileMit(l, anfang);
            QVERIFY(zeile);
            const QRect feld(ansicht->viewport()->mapFromGlobal(zeile->rect().topLeft()), zeile->rect().size());
            punkt = wo(feld);
            if (ansicht->viewport()->rect().contains(punkt))
                break;
            EchteEingabe::rad(ansicht->viewport(), punkt.y() < 0 ? 1 : -1);
        }
        MACHE(tippe(ansicht->viewport(), punkt));
    }

    // Opens the drop-down, then taps the entry in the list that pops up.
    void waehleAus(QComboBox *feld, const QString &eintrag)
    {
        QVERIFY(feld);
        const int zeile = feld->findText(eintrag);
        QVERIFY2(zeile >= 0, qPrintable(eintrag));
        MACHE(tippe(feld));
        QAbstractItemView *auswahl = feld->view();
        QTRY_VERIFY(auswahl->isVisible());
        const QRect feldRect = auswahl->visualRect(auswahl->model()->index(zeile, feld->modelColumn()));
        QVERIFY(auswahl->viewport()->rect().contains(feldRect.center()));
        MACHE(tippe(auswahl->viewport(), feldRect.center()));
        QTRY_VERIFY(!auswahl->isVisible());
        QCOMPARE(feld->currentText(), eintrag);
    }

    // The search field a screen reader names so.
    QWidget *suchfeld(const QString &name) const
    {
        QAccessibleInterface *i = zugang(QAccessible::EditableText, name);
        return i ? qobject_cast<QWidget *>(i->object()) : nullptr;
    }

    static qint64 teilId(const QString &kuerzel)
    {
        for (const TeilMitBestand &t : Repo::i().teileMitBestand(std::nullopt, kuerzel))
            if (t.teil.kuerzel == kuerzel)
                return *t.teil.id;
        return 0;
    }

    // The site's page, opened from the list of active sites.
    void oeffneBaustelle()
    {
        if (titel() == u"Fassade Lindenweg")
            return;
        MACHE(waehleTab(u"Baustellen"_s));
        MACHE(tippeZeile(u"Baustellen"_s, u"Fassade Lindenweg"_s));
        QTRY_COMPARE(titel(), u"Fassade Lindenweg"_s);
    }

    // The page's back arrow.
    void zurueck()
    {
        auto *pfeil = oben()->findChild<QAbstractButton *>(u"Zurueck"_s);
        MACHE(tippe(pfeil));
    }

    // Chooses a tab in the navigation the width shows, rail or bottom bar, going back to the frame first.
    void waehleTab(const QString &name)
    {
        for (int i = 0; i < 5 && oben() != m_haupt; ++i)
            MACHE(zurueck());
        QTRY_COMPARE(oben(), m_haupt);
        QAccessibleInterface *eintrag = zugang(QAccessible::PageTab, name);
        QAbstractButton *k = nullptr;
        if (eintrag)
            k = qobject_cast<QAbstractButton *>(eintrag->object());
        if (!k)
            k = OberflaechenTest::knopf(rahmen(), name);
        QVERIFY2(k, qPrintable(name));
        MACHE(tippe(k));
        QVERIFY(k->isChecked());
    }

    using Schritt = void (TestErsterTag::*)();

private slots:
    void init();
    void cleanup();
    void ersterTag_data();
    void ersterTag();

private:
    void zustimmen();
    void einrichten();
    void kundeAnlegen();
    void baustelleAnlegen();
    void baustelleOeffnen();
    void alleTabs();
    void bestandKorrigieren();
    void teileBuchen();
    void stundenErfassen();
    void warteAufBlatt(const QString &datei);
    void abschlag();
    void schlussrechnung();
    void abschliessenUndWieder();
    void angebotSchreiben();
    void terminAbhaken();
    void hakeTerminAb(const QString &titel);
    void sichernUndWiederherstellen();
    void loeschen();
};

void TestErsterTag::init()
{
    m_u = std::make_unique<TestUmgebung>();
    m_ablage = {};
    m_ablage.ordner = m_u->dokumente() + u"/../Ablage"_s;
    QVERIFY(QDir().mkpath(m_ablage.ordner));
    Teilen::setze(std::make_unique<TeilenAufzeichnung>(m_ablage));
    DateiDialog::setze(std::make_unique<DialogAufzeichnung>(m_ablage));
}

void TestErsterTag::cleanup()
{
    m_fenster.reset();
    Teilen::setze(nullptr);
    DateiDialog::setze(nullptr);
    m_u.reset();
}

void TestErsterTag::ersterTag_data()
{
    QTest::addColumn<int>("breite");
    QTest::newRow("Telefon") << 412;
    QTest::newRow("Schreibtisch") << 1280;
}

void TestErsterTag::ersterTag()
{
    QFETCH(int, breite);
    // The start as starteAnwendung makes it, at the row's width.
    QVERIFY(bereiteStartVor());
    m_fenster = std::make_unique<Navigation>();
    m_haupt = new HauptScreen;
    m_fenster->push(m_haupt);
    m_fenster->setWindowTitle(u"Varlonde"_s);
    m_fenster->setMinimumSize(360, 480);
    m_fenster->resize(breite, 900);
    ErstesBild::abwarten(m_fenster.get());
    m_fenster->show();
    QVERIFY(QTest::qWaitForWindowActive(m_fenster.get()));

    const QList<std::pair<const char *, Schritt>> tag{
        {"Zustimmung", &TestErsterTag::zustimmen},
        {"Einrichtung", &TestErsterTag::einrichten},
        {"Kunde anlegen", &TestErsterTag::kundeAnlegen},
        {"Baustelle anlegen", &TestErsterTag::baustelleAnlegen},
        {"Baustelle öffnen und zurück", &TestErsterTag::baustelleOeffnen},
        {"Alle Tabs", &TestErsterTag::alleTabs},
        {"Bestand korrigieren", &TestErsterTag::bestandKorrigieren},
        {"Teile buchen und zurück", &TestErsterTag::teileBuchen},
        {"Stunden erfassen", &TestErsterTag::stundenErfassen},
        {"Abschlagsrechnung", &TestErsterTag::abschlag},
        {"Schlussrechnung", &TestErsterTag::schlussrechnung},
        {"Abschließen und wieder aktivieren", &TestErsterTag::abschliessenUndWieder},
        {"Angebot", &TestErsterTag::angebotSchreiben},
        {"Termin abhaken", &TestErsterTag::terminAbhaken},
        {"Sichern und wiederherstellen", &TestErsterTag::sichernUndWiederherstellen},
        {"Baustelle und Kunde löschen", &TestErsterTag::loeschen},
    };
    for (const auto &[name, schritt] : tag) {
        (this->*schritt)();
        if (QTest::currentTestFailed()) {
            qWarning("Im Schritt „%s“ zeigt das Fenster: %s", name, qPrintable(gesehen().join(u" | "_s)));
            return;
        }
    }
}

// The first start shows the consent page, its logo loaded; accepting records it and brings the wizard.
void TestErsterTag::zustimmen()
{
    QTRY_COMPARE(m_haupt->sichtbar()->objectName(), u"zustimmungsScreen"_s);
    QVERIFY(zugang(QAccessible::StaticText, u"Willkommen bei Varlonde"_s));
    QTRY_VERIFY(!liest(u"Wird geladen"_s));
    MACHE(tippe(u"Akzeptieren und loslegen"_s));
    QTRY_COMPARE(m_haupt->sichtbar()->objectName(), u"einrichtungsScreen"_s);
    QVERIFY(QFile::exists(m_u->dokumente() + u"/korvi_agb_ok"_s));
}

// The wizard with the firm's data typed in and the catalogue taken; then the frame on "Lager".
void TestErsterTag::einrichten()
{
    QVERIFY(zeigt(u"Schön, dass du da bist"_s));
    MACHE(tippe(u"Selbst einrichten"_s));
    QVERIFY(zeigt(u"Dein Betrieb"_s));
    const QList<std::pair<QString, QString>> felder{{u"firmenname"_s, u"Malerei Körner"_s},
                                                    {u"inhaber"_s, u"Inh. Jana Körner"_s},
                                                    {u"strasse"_s, u"Gartenweg 4"_s},
                                                    {u"plz"_s, u"04109"_s},
                                                    {u"ort"_s, u"Leipzig"_s}};
    for (const auto &[name, text] : felder) {
        auto *zeile = m_haupt->sichtbar()->findChild<QLineEdit *>(name);
        MACHE(schreibe(zeile, text));
        QCOMPARE(zeile->text(), text);
    }
    MACHE(tippe(u"Weiter"_s));
    QVERIFY(zeigt(u"Dein Look"_s));
    MACHE(tippe(u"Weiter"_s));
    QVERIFY(zeigt(u"Der Katalog"_s));
    MACHE(tippe(u"Weiter"_s));
    QVERIFY(zeigt(u"Fertig!"_s));
    MACHE(tippe(u"Los geht’s"_s));
    QTRY_COMPARE(m_haupt->sichtbar(), rahmen());
    QCOMPARE(rahmen()->tab(), 0);
    QCOMPARE(rahmen()->navigation(), m_fenster->width() < 720 ? HauptRahmen::Navigation::Leiste
                                                              : HauptRahmen::Navigation::RailErweitert);

    const Firma f = Repo::i().firma();
    QCOMPARE(f.firma_name, u"Malerei Körner"_s);
    QCOMPARE(f.firma_inhaber, u"Inh. Jana Körner"_s);
    QCOMPARE(f.firma_adresse, u"Gartenweg 4\n04109 Leipzig"_s);
    QCOMPARE(Repo::i().teileMitBestand().size(), 306);
    QVERIFY(QFile::exists(m_u->dokumente() + u"/korvi_einrichtung_ok"_s));
    if (rahmen()->navigation() == HauptRahmen::Navigation::RailErweitert)
        QTRY_VERIFY(zugang(QAccessible::StaticText, u"Malerei Körner"_s));
}

// A customer typed in, whose display name fills itself; opened from the list and left.
void TestErsterTag::kundeAnlegen()
{
    MACHE(waehleTab(u"Kunden"_s));
    QTRY_VERIFY(zeigt(u"Keine Kunden"_s));
    MACHE(tippe(u"Kunde anlegen"_s));
    QTRY_COMPARE(titel(), u"Neuer Kunde"_s);
    MACHE(schreibe(u"Vorname"_s, u"Anna"_s));
    MACHE(schreibe(u"Nachname"_s, u"Berg"_s));
    QCOMPARE(OberflaechenTest::feld(oben(), u"Anzeigename *"_s)->text(), u"Anna Berg"_s);
    MACHE(schreibe(u"Straße und Hausnummer"_s, u"Lindenweg 3"_s));
    MACHE(schreibe(u"E-Mail"_s, u"anna.berg@example.org"_s));
    MACHE(tippe(u"Speichern"_s));
    QTRY_COMPARE(oben(), m_haupt);
    MACHE(tippeZeile(u"Kunden"_s, u"Anna Berg"_s));
    QTRY_COMPARE(titel(), u"Anna Berg"_s);
    MACHE(zurueck());
    QTRY_COMPARE(oben(), m_haupt);

    const QList<Kunde> kunden = Repo::i().kunden();
    QCOMPARE(kunden.size(), 1);
    QCOMPARE(kunden.first().name, u"Anna Berg"_s);
    QCOMPARE(kunden.first().email, u"anna.berg@example.org"_s);
    m_kunde = *kunden.first().id;
}

// A site for the customer, chosen from the drop-down.
void TestErsterTag::baustelleAnlegen()
{
    MACHE(waehleTab(u"Baustellen"_s));
    QTRY_VERIFY(zeigt(u"Keine aktiven Baustellen"_s));
    MACHE(tippe(u"Baustelle anlegen"_s));
    QTRY_COMPARE(titel(), u"Neue Baustelle"_s);
    MACHE(schreibe(u"Name / Bezeichnung *"_s, u"Fassade Lindenweg"_s));
    MACHE(schreibe(u"Adresse"_s, u"Lindenweg 3, 04109 Leipzig"_s));
    auto *kunde = oben()->findChild<QComboBox *>(u"Kunde"_s);
    QTRY_VERIFY(kunde && kunde->findText(u"Anna Berg"_s) >= 0);
    MACHE(waehleAus(kunde, u"Anna Berg"_s));
    MACHE(tippe(u"Speichern"_s));
    QTRY_COMPARE(oben(), m_haupt);

    const QList<BaustelleInfo> liste = Repo::i().baustellenListe(true);
    QCOMPARE(liste.size(), 1);
    QCOMPARE(liste.first().baustelle.name, u"Fassade Lindenweg"_s);
    QCOMPARE(liste.first().baustelle.kunde_id, m_kunde);
    QCOMPARE(liste.first().baustelle.status, u"aktiv"_s);
    m_baustelle = *liste.first().baustelle.id;
    QTRY_VERIFY(Zugangsbaum::zeileMit(zugang(QAccessible::List, u"Baustellen"_s), u"Fassade Lindenweg"_s));
}

// Opens the site from the list and goes back; then the closed ones, where it is not, the active ones, and
// the search.
void TestErsterTag::baustelleOeffnen()
{
    MACHE(tippeZeile(u"Baustellen"_s, u"Fassade Lindenweg"_s));
    QTRY_COMPARE(titel(), u"Fassade Lindenweg"_s);
    QTRY_VERIFY(zeigt(u"Noch keine Teile gebucht. Nutze „Teile buchen“, um Material aus dem Lager hierher zu buchen."_s));
    QVERIFY(zeigt(u"Anna Berg"_s));
    QVERIFY(zeigt(u"Lindenweg 3, 04109 Leipzig"_s));
    QVERIFY(zeigt(u"Angelegt am 10.03.2026, 09:30 Uhr"_s));
    QVERIFY(zeigt(u"Noch keine Stunden erfasst."_s));
    QVERIFY(zugang(QAccessible::Button, u"Teile buchen"_s));
    // Back by the keyboard this time.
    EchteEingabe::taste(oben(), Qt::Key_Escape);
    QTRY_COMPARE(oben(), m_haupt);

    MACHE(tippe(u"Abgeschlossen"_s));
    QTRY_VERIFY(zeigt(u"Keine abgeschlossenen Baustellen"_s));
    MACHE(tippe(u"Aktiv"_s));
    QTRY_VERIFY(Zugangsbaum::zeileMit(zugang(QAccessible::List, u"Baustellen"_s), u"Fassade Lindenweg"_s));

    // A search that leaves nothing, then one for the customer, then none.
    QWidget *suche = suchfeld(u"Baustelle, Adresse oder Kunde suchen"_s);
    MACHE(schreibe(suche, u"Dach"_s));
    QTRY_VERIFY(zeigt(u"Nichts gefunden"_s));
    MACHE(schreibe(suche, u"berg"_s));
    QTRY_VERIFY(Zugangsbaum::zeileMit(zugang(QAccessible::List, u"Baustellen"_s), u"Fassade Lindenweg"_s));
    EchteEingabe::taste(suche, Qt::Key_A, Qt::ControlModifier);
    EchteEingabe::taste(suche, Qt::Key_Backspace);
    QTRY_VERIFY(Zugangsbaum::zeileMit(zugang(QAccessible::List, u"Baustellen"_s), u"Fassade Lindenweg"_s));
    QCOMPARE(qobject_cast<QLineEdit *>(suche)->text(), QString());
}

// The seeded catalogue owns nothing yet: the user counts twenty frames and says so on the part.
void TestErsterTag::bestandKorrigieren()
{
    MACHE(waehleTab(u"Lager"_s));
    MACHE(schreibe(suchfeld(u"Kürzel oder Name suchen"_s), u"PR 50"_s));
    MACHE(tippeZeile(u"Teile im Lager"_s, u"Passrahmen 0,50 m"_s));
    QTRY_VERIFY(zeigt(u"Passrahmen 0,50 m"_s));
    MACHE(tippe(u"Gesamtbestand ändern"_s));
    QTRY_COMPARE(vorn()->windowTitle(), u"Gesamtbestand ändern"_s);
    MACHE(schreibe(u"Stückzahl"_s, u"20"_s));
    MACHE(tippe(u"Speichern"_s));
    QTRY_VERIFY(!OberflaechenTest::dialog(m_fenster.get()));
    QTRY_VERIFY(liest(u"20 Gesamt"_s));
    QVERIFY(liest(u"20 im Lager"_s));
    m_teil = teilId(u"PR 50"_s);
    QCOMPARE(Repo::i().teilMitBestand(m_teil)->teil.bestand, 20);
    MACHE(zurueck());
    QTRY_COMPARE(oben(), m_haupt);
    QTRY_VERIFY(Zugangsbaum::zeileMit(zugang(QAccessible::List, u"Teile im Lager"_s),
                                      u"Passrahmen 0,50 m, PR 50, Zum Höhenausgleich auf unebenem Grund, Gesamt 20"_s));
}

// Four frames onto the site with the stepper of their row; one comes back.
void TestErsterTag::teileBuchen()
{
    MACHE(oeffneBaustelle());
    MACHE(tippe(u"Teile buchen"_s));
    QTRY_COMPARE(titel(), u"Buchen auf „Fassade Lindenweg“"_s);
    auto *buchen = oben()->findChild<QAbstractItemView *>(u"Buchenliste"_s);
    QVERIFY(buchen);
    const auto plus = [buchen](const QRect &r) {
        return static_cast<BuchenDelegate *>(buchen->itemDelegate())->plusFeld(r).center();
    };
    for (int i = 0; i < 4; ++i)
        MACHE(tippeZeile(u"Verfügbare Teile"_s, u"PR 50"_s, plus));
    MACHE(tippe(u"4 Teile buchen"_s));
    QTRY_COMPARE(titel(), u"Fassade Lindenweg"_s);
    QTRY_VERIFY(liest(u"PR 50 Passrahmen 0,50 m, 4 Stk. auf der Baustelle"_s));

    QList<BaustellenTeil> auf = Repo::i().teileAufBaustelle(m_baustelle);
    QCOMPARE(auf.size(), 1);
    QCOMPARE(auf.first().menge, 4);

    auto *teile = oben()->findChild<BaustellenTeileListe *>();
    QVERIFY(teile);
    MACHE(tippeZeile(u"Teile auf der Baustelle"_s, u"PR 50"_s, [teile](const QRect &r) {
        return teile->zurueckPunkt(teile->indexAt(r.center()).row());
    }));
    QTRY_COMPARE(vorn()->windowTitle(), u"PR 50 zurückbuchen"_s);
    auto *stepper = vorn()->findChild<MengenStepper *>();
    QVERIFY(stepper);
    for (int i = 0; i < 3; ++i)
        MACHE(tippe(stepper->minus()));
    MACHE(tippe(u"Zurückbuchen"_s));
    QTRY_VERIFY(!OberflaechenTest::dialog(m_fenster.get()));
    QTRY_VERIFY(liest(u"PR 50 Passrahmen 0,50 m, 3 Stk. auf der Baustelle"_s));
    auf = Repo::i().teileAufBaustelle(m_baustelle);
    QCOMPARE(auf.first().menge, 3);
    QCOMPARE(Repo::i().buchungen(m_baustelle).size(), 2);
    QCOMPARE(Repo::i().teilMitBestand(m_teil)->verfuegbar(), 17);
}

// No one works here yet: the page says so and leads to the employee form; then a day of 7,5 hours.
void TestErsterTag::stundenErfassen()
{
    MACHE(oeffneBaustelle());
    MACHE(tippe(u"Erfassen"_s));
    QTRY_COMPARE(vorn()->windowTitle(), u"Noch keine Mitarbeiter"_s);
    MACHE(tippe(u"Jetzt anlegen"_s));
    QTRY_COMPARE(titel(), u"Neuer Mitarbeiter"_s);
    MACHE(schreibe(u"Name *"_s, u"Jana Körner"_s));
    MACHE(schreibe(u"Stundenlohn (€/h)"_s, u"25"_s));
    MACHE(schreibe(u"Verrechnungssatz (€/h, optional)"_s, u"48"_s));
    MACHE(tippe(u"Speichern"_s));
    QTRY_COMPARE(titel(), u"Fassade Lindenweg"_s);
    const QList<Mitarbeiter> leute = Repo::i().mitarbeiterListe();
    QCOMPARE(leute.size(), 1);
    QCOMPARE(leute.first().stundenlohn, 25.0);
    QCOMPARE(leute.first().verrechnungssatz, 48.0);

    MACHE(tippe(u"Erfassen"_s));
    QTRY_COMPARE(vorn()->windowTitle(), u"Stunden erfassen"_s);
    MACHE(tippe(u"Dauer"_s));
    MACHE(schreibe(u"Stunden"_s, u"7,5"_s));
    MACHE(tippe(u"Speichern"_s));
    QTRY_VERIFY(!OberflaechenTest::dialog(m_fenster.get()));
    QTRY_VERIFY(zeigt(u"7,5 h · 360,00 €"_s));
    QVERIFY(zeigt(u"Arbeitslohn (7,5 h)"_s));
    const QList<StundenEintrag> stunden = Repo::i().stundenListe(10, m_baustelle);
    QCOMPARE(stunden.size(), 1);
    QCOMPARE(stunden.first().stunden, 7.5);
    QCOMPARE(stunden.first().datum, u"2026-03-10"_s);
}

// Waits for the options sheet of a finished document and reads it.
void TestErsterTag::warteAufBlatt(const QString &datei)
{
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<BottomSheet *>(OberflaechenTest::dialog(m_fenster.get())), 30000);
    QVERIFY(zeigt(u"PDF wurde erstellt"_s));
    QVERIFY2(zeigt(datei), qPrintable(OberflaechenTest::texte(vorn()).join(u" | "_s)));
}

// A progress invoice of 200,00 €, saved as PDF from its sheet.
void TestErsterTag::abschlag()
{
    MACHE(oeffneBaustelle());
    MACHE(tippe(u"Abschlag"_s));
    QTRY_COMPARE(vorn()->windowTitle(), u"Abschlagsrechnung"_s);
    MACHE(schreibe(u"Abschlagsbetrag (€)"_s, u"200"_s));
    MACHE(tippe(u"Erstellen"_s));
    MACHE(warteAufBlatt(u"Abschlag_RE-2026-001_Fassade_Lindenweg.pdf"_s));
    MACHE(tippe(u"PDF auf Gerät speichern"_s));
    QTRY_VERIFY(!OberflaechenTest::dialog(m_fenster.get()));
    QCOMPARE(m_ablage.gespeichert.size(), 1);
    QVERIFY(TestUmgebung::leseDatei(m_ablage.gespeichert.first()).startsWith("%PDF"));
    QTRY_VERIFY(liest(u"PDF gespeichert."_s));

    const QList<Bericht> berichte = Repo::i().berichte(m_baustelle);
    QCOMPARE(berichte.size(), 1);
    QCOMPARE(berichte.first().typ, u"abschlag"_s);
    QCOMPARE(berichte.first().status, u"offen"_s);
    QCOMPARE(berichte.first().betrag, 200.0);
    QTRY_VERIFY(gesehen().filter(u"Abschlag "_s + berichte.first().nummer).size() > 0);
}

// The final invoice, shared with its e-invoice from the sheet.
void TestErsterTag::schlussrechnung()
{
    MACHE(oeffneBaustelle());
    MACHE(tippe(u"Schlussrechnung erstellen"_s));
    MACHE(warteAufBlatt(u"Rechnung_RE-2026-002_Fassade_Lindenweg.pdf"_s));
    // The firm has no bank account and no tax number yet: the sheet says the e-invoice lacks them.
    QVERIFY(zeigt(u"E-Rechnung unvollständig"_s));
    QVERIFY(OberflaechenTest::texte(vorn()).filter(u"• Firmendaten: IBAN"_s).size() == 1);
    MACHE(tippe(u"Teilen (PDF + E-Rechnung)"_s));
    QTRY_VERIFY(!OberflaechenTest::dialog(m_fenster.get()));
    QCOMPARE(m_ablage.geteilt.size(), 2);
    QVERIFY(m_ablage.geteilt.first().endsWith(u".pdf"_s));
    QVERIFY(m_ablage.geteilt.last().endsWith(u".xml"_s));

    const QList<Bericht> berichte = Repo::i().berichte(m_baustelle);
    QCOMPARE(berichte.size(), 2);
    QCOMPARE(berichte.first().typ, u"rechnung"_s);
    // 7,5 h at 48 € and 19 % tax; the progress invoice was never paid, so nothing is deducted: the final
    // invoice settles it and asks for the whole. Due after the standard 14 days.
    QCOMPARE(berichte.first().betrag, 428.4);
    QCOMPARE(berichte.first().faellig, u"2026-03-24T09:30:00.000"_s);
    QCOMPARE(berichte.first().status, u"offen"_s);
    QCOMPARE(berichte.last().status, u"verrechnet"_s);
    QTRY_VERIFY(gesehen().filter(u"Rechnung "_s + berichte.first().nummer).size() > 0);

    // The office's receivables list both, the final invoice as the one still open.
    MACHE(waehleTab(u"Büro"_s));
    MACHE(tippe(u"Rechnungen"_s));
    QTRY_VERIFY(liest(u"Offene Forderungen: 428,40 €"_s));
    QAccessibleInterface *rechnungen = zugang(QAccessible::List, u"Rechnungen"_s);
    QVERIFY(Zugangsbaum::zeileMit(rechnungen, u"Rechnung RE-2026-002"_s));
    QVERIFY(Zugangsbaum::zeileMit(rechnungen, u"Abschlag RE-2026-001"_s));
}

// Closing books the three frames back; the site leaves the active list and stands among the closed ones,
// whose list it leaves again when it is opened there and reactivated.
void TestErsterTag::abschliessenUndWieder()
{
    MACHE(oeffneBaustelle());
    MACHE(tippe(u"Baustelle abschließen"_s));
    QTRY_COMPARE(vorn()->windowTitle(), u"Baustelle abschließen?"_s);
    QCOMPARE(OberflaechenTest::dialogText(static_cast<QDialog *>(vorn())),
             u"3 Gerüstteile/Werkzeuge werden zurück ins Lager gebucht.\nDie Baustelle wird abgeschlossen."_s);
    MACHE(tippe(u"Abschließen"_s));
    QTRY_VERIFY(!OberflaechenTest::dialog(m_fenster.get()));
    QTRY_VERIFY(knopf(u"Wieder aktivieren"_s));
    QTRY_VERIFY(zeigt(u"Abgeschlossen"_s));
    QVERIFY(zeigt(u"Keine Teile mehr auf dieser Baustelle."_s));
    QVERIFY(!knopf(u"Teile buchen"_s));
    QVERIFY(!knopf(u"Erfassen"_s));
    QCOMPARE(Repo::i().baustelleInfo(m_baustelle)->baustelle.status, u"abgeschlossen"_s);
    QVERIFY(Repo::i().teileAufBaustelle(m_baustelle).isEmpty());
    QCOMPARE(Repo::i().teilMitBestand(m_teil)->verfuegbar(), 20);

    MACHE(zurueck());
    QTRY_VERIFY(zeigt(u"Keine aktiven Baustellen"_s));
    MACHE(tippe(u"Abgeschlossen"_s));
    MACHE(tippeZeile(u"Baustellen"_s, u"Fassade Lindenweg"_s));
    QTRY_COMPARE(titel(), u"Fassade Lindenweg"_s);
    MACHE(tippe(u"Wieder aktivieren"_s));
    QTRY_VERIFY(knopf(u"Baustelle abschließen"_s));
    QVERIFY(knopf(u"Teile buchen"_s));
    QCOMPARE(Repo::i().baustelleInfo(m_baustelle)->baustelle.status, u"aktiv"_s);
    // Reactivating books nothing.
    QCOMPARE(Repo::i().buchungen(m_baustelle).size(), 3);
    MACHE(zurueck());
    QTRY_VERIFY(zeigt(u"Keine abgeschlossenen Baustellen"_s));
    MACHE(tippe(u"Aktiv"_s));
    QTRY_VERIFY(Zugangsbaum::zeileMit(zugang(QAccessible::List, u"Baustellen"_s), u"Fassade Lindenweg"_s));
}

// An offer for the customer with one position typed in.
void TestErsterTag::angebotSchreiben()
{
    MACHE(waehleTab(u"Büro"_s));
    MACHE(tippe(u"Angebote"_s));
    MACHE(tippe(u"Angebot anlegen"_s));
    QTRY_COMPARE(titel(), u"Neues Angebot"_s);
    MACHE(schreibe(u"Bauvorhaben *"_s, u"Innenputz EG"_s));
    auto *kunde = oben()->findChild<QComboBox *>();
    QTRY_VERIFY(kunde && kunde->findText(u"Anna Berg"_s) >= 0);
    MACHE(waehleAus(kunde, u"Anna Berg"_s));
    MACHE(tippe(u"Frei: Posten selbst eingeben"_s));
    QTRY_COMPARE(vorn()->windowTitle(), u"Position hinzufügen"_s);
    MACHE(schreibe(u"Bezeichnung"_s, u"Innenputz Q2"_s));
    MACHE(schreibe(u"Menge"_s, u"40"_s));
    MACHE(schreibe(u"Einzelpreis (€)"_s, u"18,50"_s));
    MACHE(tippe(u"Übernehmen"_s));
    QTRY_VERIFY(!OberflaechenTest::dialog(m_fenster.get()));
    QTRY_VERIFY(zeigt(u"40 m² × 18,50 € = 740,00 €"_s));
    MACHE(tippe(u"Angebot speichern"_s));
    QTRY_COMPARE(oben(), m_haupt);

    const QList<AngebotInfo> angebote = Repo::i().angeboteListe();
    QCOMPARE(angebote.size(), 1);
    QCOMPARE(angebote.first().angebot.bauvorhaben, u"Innenputz EG"_s);
    QCOMPARE(angebote.first().angebot.kunde_id, m_kunde);
    QCOMPARE(angebote.first().summe, 740.0);
    QCOMPARE(Repo::i().angebotPosten(*angebote.first().angebot.id).size(), 1);
    QCOMPARE(angebote.first().angebot.nummer, u"AN-2026-001"_s);
    QTRY_VERIFY(Zugangsbaum::zeileMit(zugang(QAccessible::List, u"Angebote"_s),
                                      u"Innenputz EG, AN-2026-001 · Anna Berg · offen, 740,00 €"_s));
}

// An appointment for today, ticked off in the list.
void TestErsterTag::terminAbhaken()
{
    MACHE(tippe(u"Termine"_s));
    MACHE(tippe(u"Termin anlegen"_s));
    QTRY_COMPARE(vorn()->windowTitle(), u"Neuer Termin"_s);
    MACHE(schreibe(u"Was steht an? *"_s, u"Gerüst abbauen"_s));
    MACHE(tippe(u"Speichern"_s));
    QTRY_VERIFY(!OberflaechenTest::dialog(m_fenster.get()));
    QList<TerminInfo> termine = Repo::i().termine();
    QCOMPARE(termine.size(), 1);
    QCOMPARE(termine.first().termin.datum, u"2026-03-10"_s);
    QVERIFY(!termine.first().termin.erledigt);

    MACHE(hakeTerminAb(u"offen, Gerüst abbauen"_s));
    QTRY_VERIFY(Repo::i().termine().first().termin.erledigt);
    QTRY_VERIFY(terminAbgehakt(u"Gerüst abbauen"_s));
}

// A backup shared from the settings; the tick taken back by mistake; the backup restored, which brings
// the tick back and keeps everything else.
void TestErsterTag::sichernUndWiederherstellen()
{
    MACHE(waehleTab(u"Mehr"_s));
    auto *mehr = qobject_cast<EinstellungenScreen *>(rahmen()->tabScreen(4));
    QVERIFY(mehr);
    MACHE(tippe(mehr->eintrag(u"Backup erstellen & teilen"_s)));
    QTRY_VERIFY(!mehr->beschaeftigt());
    QCOMPARE(m_ablage.geteilt.size(), 3);
    const QString archiv = m_ablage.geteilt.constLast();
    QCOMPARE(QFileInfo(archiv).fileName(), u"korvi_backup_2026-03-10_09-30.zip"_s);
    // The user keeps the archive away from the temporary folder.
    m_ablage.oeffnen = m_ablage.ordner + u"/sicherung.zip"_s;
    QVERIFY(QFile::copy(archiv, m_ablage.oeffnen));

    MACHE(waehleTab(u"Büro"_s));
    MACHE(hakeTerminAb(u"erledigt, Gerüst abbauen"_s));
    QTRY_VERIFY(!Repo::i().termine().first().termin.erledigt);

    MACHE(waehleTab(u"Mehr"_s));
    MACHE(tippe(mehr->eintrag(u"Backup wiederherstellen"_s)));
    QTRY_COMPARE(vorn()->windowTitle(), u"Backup wiederherstellen?"_s);
    MACHE(tippe(u"Weiter"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!mehr->beschaeftigt() && Snackbar::aktuelle(mehr), 30000);
    QCOMPARE(Snackbar::aktuelle(mehr)->text(), u"Backup wurde wiederhergestellt."_s);

    QVERIFY(Repo::i().termine().first().termin.erledigt);
    QCOMPARE(Repo::i().firma().firma_name, u"Malerei Körner"_s);
    QCOMPARE(Repo::i().kunden().size(), 1);
    QCOMPARE(Repo::i().berichte(m_baustelle).size(), 2);
    QCOMPARE(Repo::i().stundenListe(10, m_baustelle).size(), 1);
    QCOMPARE(Repo::i().angeboteListe().size(), 1);
    QCOMPARE(Repo::i().teilMitBestand(m_teil)->teil.bestand, 20);
    QVERIFY(QFile::exists(m_u->dokumente() + u"/korvi_agb_ok"_s));
    QVERIFY(QFile::exists(m_u->dokumente() + u"/korvi_einrichtung_ok"_s));
    QCOMPARE(m_haupt->sichtbar(), rahmen());
    MACHE(waehleTab(u"Büro"_s));
    QTRY_VERIFY(terminAbgehakt(u"Gerüst abbauen"_s));
}

// The site goes with its invoices, then the customer; both lists are empty again.
void TestErsterTag::loeschen()
{
    MACHE(oeffneBaustelle());
    MACHE(tippe(u"Löschen"_s));
    QTRY_COMPARE(vorn()->windowTitle(), u"Baustelle löschen?"_s);
    QCOMPARE(OberflaechenTest::dialogText(static_cast<QDialog *>(vorn())),
             u"Die Baustelle, ihr Verlauf und ihre 2 Rechnungen (RE-2026-001, RE-2026-002) werden gelöscht. Noch "
             u"gebuchte Teile gelten danach wieder als im Lager."_s);
    MACHE(tippe(u"Löschen"_s));
    QTRY_COMPARE(oben(), m_haupt);
    QTRY_VERIFY(zeigt(u"Keine aktiven Baustellen"_s));
    QVERIFY(Repo::i().baustellenListe(true).isEmpty());
    QVERIFY(Repo::i().baustellenListe(false).isEmpty());
    QVERIFY(Repo::i().berichte(m_baustelle).isEmpty());

    MACHE(waehleTab(u"Kunden"_s));
    MACHE(tippeZeile(u"Kunden"_s, u"Anna Berg"_s));
    QTRY_COMPARE(titel(), u"Anna Berg"_s);
    MACHE(tippe(u"Löschen"_s));
    QTRY_COMPARE(vorn()->windowTitle(), u"Kunde löschen?"_s);
    MACHE(tippe(u"Löschen"_s));
    QTRY_COMPARE(oben(), m_haupt);
    QTRY_VERIFY(zeigt(u"Keine Kunden"_s));
    QVERIFY(Repo::i().kunden().isEmpty());
    // The offer stays, without its customer.
    QCOMPARE(Repo::i().angeboteListe().size(), 1);
    QCOMPARE(Repo::i().angeboteListe().first().angebot.kunde_id, std::nullopt);
}

// Taps the tick of the appointment's row in the office's list.
void TestErsterTag::hakeTerminAb(const QString &titel)
{
    ZeilenListe *liste = rahmen()->tabScreen(2)->findChild<TermineTab *>()->liste();
    MACHE(tippeZeile(u"Wiedervorlagen und Termine"_s, titel, [liste](const QRect &r) {
        return liste->klickPunkt(liste->indexAt(r.center()).row(), u"haken"_s);
    }));
}

// Every tab of the frame, the stock's filter and the office's tabs, each with what it shows on this first
// day.
void TestErsterTag::alleTabs()
{
    const QList<std::pair<QString, QString>> tabs{
        {u"Lager"_s, u"0 im Lager, 0 auf Baustellen, 1 aktive Baustelle"_s},
        {u"Baustellen"_s, u"Fassade Lindenweg"_s},
        {u"Büro"_s, u"Nichts offen"_s},
        {u"Kunden"_s, u"Anna Berg"_s},
        {u"Mehr"_s, u"Backup erstellen & teilen"_s},
    };
    for (int i = 0; i < tabs.size(); ++i) {
        MACHE(waehleTab(tabs[i].first));
        QCOMPARE(rahmen()->tab(), i);
        QTRY_VERIFY2(gesehen().filter(tabs[i].second).size() > 0, qPrintable(tabs[i].second));
    }
    MACHE(waehleTab(u"Lager"_s));
    MACHE(tippe(u"Nachbestellen"_s));
    QTRY_VERIFY(zeigt(u"Alles ausreichend vorrätig"_s));
    MACHE(tippe(u"Alle"_s));
    QTRY_VERIFY(Zugangsbaum::zeileMit(zugang(QAccessible::List, u"Teile im Lager"_s), u"Anfangsstück mit Lochscheibe"_s));

    MACHE(waehleTab(u"Büro"_s));
    const QList<std::pair<QString, QString>> buero{
        {u"Angebote"_s, u"Noch keine Angebote"_s},
        {u"Rechnungen"_s, u"Keine Rechnungen"_s},
        {u"Ausgaben"_s, u"Noch keine Ausgaben"_s},
        {u"Termine"_s, u"Nichts offen"_s},
    };
    for (const auto &[tab, leer] : buero) {
        MACHE(tippe(tab));
        QTRY_VERIFY2(zeigt(leer), qPrintable(leer));
    }
}

KORVI_TEST(TestErsterTag)
#include "tst_erstertag.moc"
