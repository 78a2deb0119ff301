/*
 * Checks the sketch section of a site page: the empty hint and "Neu" button, tile order by latest
 * change, the two-column grid, and that tiles and the button open the sketch editor. Before each
 * test, init opens a fresh store holding one site, "Altbau", and a 600×900 window. _zeige places a
 * new section in a resizable scroll area, pushes it and waits for its loader. _skizze stores a
 * sketch and moves the test clock on 60 seconds, so each later sketch has a strictly later time
 * and the expected order is fixed.
 */
#include "Navigation.h"
#include "Oberflaeche.h"
#include "OberflaechenTest.h"
#include "Repo.h"
#include "SkizzeEditorScreen.h"
#include "SkizzenKachel.h"
#include "SkizzenSektion.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace OberflaechenTest;

class TestSkizzenSektion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void ohneSkizze();
    void dreiSkizzenInZweiSpalten();
    void kachelOeffnetDieSkizze();
    void gespeicherteSkizzeStehtVorn();

private:
    void _zeige();
    qint64 _skizze(const QString &name, const QString &daten = {});
    QStringList _namen() const;

    std::unique_ptr<TestUmgebung> m_umgebung;
    std::unique_ptr<Navigation> m_nav;
    // Owned by the widget tree under m_nav once _zeige has run, so it is only cleared here and
    // never deleted.
    SkizzenSektion *m_sektion = nullptr;
    qint64 m_baustelle = 0;
};

void TestSkizzenSektion::initTestCase() { richteOberflaecheEin(); }

void TestSkizzenSektion::init()
{
    m_umgebung = std::make_unique<TestUmgebung>();
    m_umgebung->oeffneRepo();
    m_baustelle = Repo::i().speichereBaustelle(Baustelle{.name = u"Altbau"_s});
    m_nav = std::make_unique<Navigation>();
    m_nav->resize(600, 900);
}

void TestSkizzenSektion::cleanup()
{
    // The window goes before the environment, so its pages are torn down while the store opened in
    // init still exists.
    m_sektion = nullptr;
    m_nav.reset();
    m_umgebung.reset();
}

void TestSkizzenSektion::_zeige()
{
    auto *seite = new QScrollArea;
    seite->setWidgetResizable(true);
    auto *innen = new QWidget;
    auto *spalte = new QVBoxLayout(innen);
    m_sektion = new SkizzenSektion(m_baustelle);
    spalte->addWidget(m_sektion);
    spalte->addStretch();
    seite->setWidget(innen);
    m_nav->push(seite);
    m_nav->show();
    // Polls until the section's loader has applied its result. The following processEvents lets
    // the pending layout settle before geometry is read.
    QTRY_VERIFY(m_sektion->builder()->geladen());
    QCoreApplication::processEvents();
}

qint64 TestSkizzenSektion::_skizze(const QString &name, const QString &daten)
{
    const qint64 id = Repo::i().speichereSkizze(Skizze{.baustelle_id = m_baustelle, .name = name, .daten = daten});
    // Without this step, sketches saved in the same instant would share a time and their order
    // could not be checked.
    m_umgebung->schiebeZeit(60);
    return id;
}

QStringList TestSkizzenSektion::_namen() const
{
    QStringList n;
    for (const SkizzenKachel *k : m_sektion->kacheln())
        n << k->accessibleName();
    return n;
}

void TestSkizzenSektion::ohneSkizze()
{
    _zeige();
    QVERIFY(zeigt(m_sektion, u"Skizzen & Aufmaß"_s));
    QVERIFY(m_sektion->leerHinweis()->isVisible());
    QCOMPARE(m_sektion->leerHinweis()->text(), u"Noch keine Skizze. Zeichne einen Grundriss mit echten Maßen — Flächen "
                                              u"werden automatisch in m² berechnet."_s);
    QVERIFY(m_sektion->kacheln().isEmpty());
    QCOMPARE(m_sektion->neuKnopf()->text(), u"Neu"_s);
    klicke(m_sektion->neuKnopf());
    auto *editor = qobject_cast<SkizzeEditorScreen *>(m_nav->oben());
    QVERIFY(editor);
    QCOMPARE(editor->titel(), u"Neue Skizze"_s);
    QVERIFY(!editor->skizze());
}

void TestSkizzenSektion::dreiSkizzenInZweiSpalten()
{
    _skizze(u"EG"_s, u"{\"version\":2,\"elemente\":[{\"t\":\"wand\",\"g\":1,\"p\":[[0,0],[4,0],[4,3]]}]}"_s);
    // No name: the tile is expected to read "Skizze".
    _skizze(QString());
    // Its one element has no type and a point with a single number. This is the damaged case that
    // must still give a tile.
    _skizze(u"Kaputt"_s, u"{\"version\":2,\"elemente\":[{\"p\":[[1]]}]}"_s);
    _zeige();
    QVERIFY(!m_sektion->leerHinweis()->isVisible());
    // Most recently changed first; a sketch without a name shows "Skizze".
    QCOMPARE(_namen(), (QStringList{u"Kaputt"_s, u"Skizze"_s, u"EG"_s}));
    const QList<SkizzenKachel *> k = m_sektion->kacheln();
    const QRect a = k[0]->geometry(), b = k[1]->geometry(), c = k[2]->geometry();
    QCOMPARE(a.y(), b.y());
    // QRect::right() is x + width - 1, so this is the free gap between the first two tiles,
    // expected to be 8 pixels.
    QCOMPARE(b.x() - a.right() - 1, 8);
    QCOMPARE(c.x(), a.x());
    QCOMPARE(c.y() - a.bottom() - 1, 8);
    // Tiles keep a 1.3 width-to-height ratio, within 0.02.
    QVERIFY(std::abs(a.width() / double(a.height()) - 1.3) < 0.02);
    // The tiles' parent must be tall enough to hold the tile in the second row.
    QVERIFY(k[0]->parentWidget()->height() >= c.bottom());
    // Damaged or empty sketches still show a (white) tile that opens.
    klicke(k[0]);
    auto *editor = qobject_cast<SkizzeEditorScreen *>(m_nav->oben());
    QVERIFY(editor);
    QCOMPARE(editor->titel(), u"Kaputt"_s);
}

void TestSkizzenSektion::kachelOeffnetDieSkizze()
{
    const qint64 id = _skizze(u"Dach"_s, u"{\"version\":2,\"elemente\":[{\"t\":\"wand\",\"p\":[[0,0],[4,0]]}]}"_s);
    _zeige();
    klicke(m_sektion->kacheln().value(0));
    auto *editor = qobject_cast<SkizzeEditorScreen *>(m_nav->oben());
    QVERIFY(editor);
    QCOMPARE(editor->skizze()->id, id);
    // The "Dach" data holds one wall element, so the editor's model must hold exactly one.
    QCOMPARE(editor->modell()->elemente.size(), 1);
}

void TestSkizzenSektion::gespeicherteSkizzeStehtVorn()
{
    _skizze(u"Alt"_s);
    _skizze(u"Mitte"_s);
    _zeige();
    QCOMPARE(_namen(), (QStringList{u"Mitte"_s, u"Alt"_s}));

    klicke(m_sektion->neuKnopf());
    auto *editor = qobject_cast<SkizzeEditorScreen *>(m_nav->oben());
    editor->modell()->setzeName(u"Neu gezeichnet"_s);
    editor->_speichern();
    // Moves the clock so the later save of "Alt" lands after this one.
    m_umgebung->schiebeZeit(60);
    m_nav->pop();
    // The section reloads after the editor closes, so the list is polled until the new sketch
    // appears in front.
    QTRY_COMPARE(_namen(), (QStringList{u"Neu gezeichnet"_s, u"Mitte"_s, u"Alt"_s}));

    // After the new sketch, index 2 is "Alt". Saving it moves it to the front, ahead of the newer
    // ones.
    klicke(m_sektion->kacheln().value(2));
    editor = qobject_cast<SkizzeEditorScreen *>(m_nav->oben());
    QCOMPARE(editor->titel(), u"Alt"_s);
    editor->modell()->setzeName(u"Alt, geändert"_s);
    editor->_speichern();
    m_nav->pop();
    QTRY_COMPARE(_namen(), (QStringList{u"Alt, geändert"_s, u"Neu gezeichnet"_s, u"Mitte"_s}));
}

KORVI_TEST(TestSkizzenSektion)
#include "tst_skizzensektion.moc"
