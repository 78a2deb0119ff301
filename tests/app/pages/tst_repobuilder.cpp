/*
 * Tests RepoBuilder, a widget that runs a loader, shows a LadeKreis spinner until the first
 * result, and then builds or updates its content from each result. The helpers find the content by
 * the object name "inhalt" and check what is visible within the builder. init gives each test a
 * fresh TestUmgebung with an open Repo. Reloads come from neuLaden or from writing a setting,
 * which the builders are expected to notice. Loaders that return QPromise futures let a test
 * choose when, and in which order, results arrive.
 */
#include "Fehler.h"
#include "LadeKreis.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QLabel>
#include <QPromise>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The object name lets gezeigt tell the content label apart from the builder's other labels, such
// as the error label "ladeFehler".
QLabel *label(const QString &text)
{
    auto *l = new QLabel(text);
    l->setObjectName(u"inhalt"_s);
    return l;
}

// Returns the text only while the label is visible inside the builder. An empty string means no
// content is in view, as after a failed reload.
QString gezeigt(QWidget *builder)
{
    auto *l = builder->findChild<QLabel *>(u"inhalt"_s);
    return l && l->isVisibleTo(builder) ? l->text() : QString();
}

bool kreisSichtbar(QWidget *builder)
{
    auto *k = builder->findChild<LadeKreis *>();
    return k && k->isVisibleTo(builder);
}

} // namespace

class TestRepoBuilder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void langsamerAeltererWirdVerworfen();
    void kreiselNurBisZumErstenErgebnis();
    void jedeMeldungLaedtNeu();
    void fehlerZeigtUrsache();
    void verdecktLaedtErstBeimZeigen();
    void hintergrundLiestImWorker();
    void geschlossenWaehrendDesLadens();
    void neuerLoaderLaedtAuchGleich();
    void anwenderBehaeltInhalt();

private:
    // Created in init and reset in cleanup, so no test sees another test's store.
    std::unique_ptr<TestUmgebung> m_umgebung;
};

void TestRepoBuilder::init()
{
    m_umgebung = std::make_unique<TestUmgebung>();
    m_umgebung->oeffneRepo();
}

void TestRepoBuilder::cleanup() { m_umgebung.reset(); }

void TestRepoBuilder::langsamerAeltererWirdVerworfen()
{
    // Holds one promise per loader call, in call order, so the test can finish the second call
    // before the first.
    QList<std::shared_ptr<QPromise<QString>>> versprechen;
    auto loader = [&versprechen] {
        auto p = std::make_shared<QPromise<QString>>();
        p->start();
        versprechen << p;
        return p->future();
    };
    RepoBuilder<QString> builder(RepoBuilder<QString>::Loader(loader), [](const QString &t) { return label(t); });
    builder.show();
    QTRY_COMPARE(versprechen.size(), 1);
    builder.neuLaden();
    QTRY_COMPARE(versprechen.size(), 2);

    // The newer request, index 1, finishes first. The older one finishing afterwards must not
    // replace its result, and qWait(50) gives a stale result time to land before the checks.
    versprechen[1]->addResult(u"schnell"_s);
    versprechen[1]->finish();
    QTRY_COMPARE(gezeigt(&builder), u"schnell"_s);
    versprechen[0]->addResult(u"langsam"_s);
    versprechen[0]->finish();
    QTest::qWait(50);
    QCOMPARE(gezeigt(&builder), u"schnell"_s);
    QCOMPARE(*builder.daten(), u"schnell"_s);
}

void TestRepoBuilder::kreiselNurBisZumErstenErgebnis()
{
    std::shared_ptr<QPromise<int>> offen;
    auto loader = [&offen] {
        offen = std::make_shared<QPromise<int>>();
        offen->start();
        return offen->future();
    };
    RepoBuilder<int> builder(RepoBuilder<int>::Loader(loader), [](int n) { return label(QString::number(n)); });
    builder.show();
    // The spinner is expected right after show, before the loader's promise has been checked.
    QVERIFY(kreisSichtbar(&builder));
    QTRY_VERIFY(offen);
    QVERIFY(!builder.geladen());
    offen->addResult(1);
    offen->finish();
    QTRY_COMPARE(gezeigt(&builder), u"1"_s);
    QVERIFY(!kreisSichtbar(&builder));

    // A reload keeps the last result in view until the next one arrives.
    offen.reset();
    // Writing a setting, here key "x", is enough to start a reload.
    Repo::i().setzeEinstellung(u"x"_s, u"1"_s);
    QTRY_VERIFY(offen);
    QCOMPARE(gezeigt(&builder), u"1"_s);
    QVERIFY(!kreisSichtbar(&builder));
    offen->addResult(2);
    offen->finish();
    QTRY_COMPARE(gezeigt(&builder), u"2"_s);
}

void TestRepoBuilder::jedeMeldungLaedtNeu()
{
    int aufrufe = 0;
    auto *builder = repoBuilder(
        [&aufrufe] {
            ++aufrufe;
            return Repo::i().einstellung(u"firma_name"_s);
        },
        [](const QString &name) { return label(name); });
    // The unique_ptr deletes the builder when the test ends.
    std::unique_ptr<QWidget> halter(builder);
    QTRY_VERIFY(builder->geladen());
    QCOMPARE(aufrufe, 1);
    for (const QString &name : {u"Erste"_s, u"Zweite"_s, u"Dritte"_s}) {
        Repo::i().setzeEinstellung(u"firma_name"_s, name);
        QTRY_COMPARE(gezeigt(builder), name);
    }
    // One load at start plus three setting changes gives 4 calls.
    QCOMPARE(aufrufe, 4);
    // A view in no window on screen follows as well.
    builder->hide();
    Repo::i().setzeEinstellung(u"firma_name"_s, u"Versteckt"_s);
    QTRY_COMPARE(*builder->daten(), u"Versteckt"_s);
}

void TestRepoBuilder::fehlerZeigtUrsache()
{
    // The expected message keeps the cause but replaces the leading "Exception: " with "Fehler: ".
    QString fehler = u"Exception: Die Tabelle „kunden“ hat keine Spalte „name“."_s;
    auto *builder = repoBuilder(
        [&fehler]() -> QString {
            if (!fehler.isEmpty())
                throw Fehler(fehler);
            return Repo::i().einstellung(u"firma_name"_s);
        },
        [](const QString &name) { return label(name); });
    std::unique_ptr<QWidget> halter(builder);
    builder->show();
    // In place of the spinner, for good: the cause without the leading "Exception: ".
    QTRY_COMPARE(builder->fehler(), u"Fehler: Die Tabelle „kunden“ hat keine Spalte „name“."_s);
    QVERIFY(!kreisSichtbar(builder));
    auto *text = builder->findChild<QLabel *>(u"ladeFehler"_s);
    QVERIFY(text && text->isVisibleTo(builder));
    // Plain text, so characters in a message that look like markup are shown as they are.
    QCOMPARE(text->textFormat(), Qt::PlainText);

    fehler.clear();
    Repo::i().setzeEinstellung(u"firma_name"_s, u"Da"_s);
    QTRY_COMPARE(gezeigt(builder), u"Da"_s);
    QVERIFY(builder->fehler().isEmpty());

    // A reload that fails does not leave the last result standing as if it were current.
    fehler = u"Die Datenbank ist nicht geöffnet."_s;
    Repo::i().setzeEinstellung(u"firma_name"_s, u"Neu"_s);
    QTRY_COMPARE(builder->fehler(), u"Fehler: Die Datenbank ist nicht geöffnet."_s);
    // The failed reload hides the content label, so gezeigt returns an empty string and the error
    // is shown.
    QCOMPARE(gezeigt(builder), QString());
}

void TestRepoBuilder::verdecktLaedtErstBeimZeigen()
{
    // A window like the main frame: the view on a tab that is not shown.
    QWidget fenster;
    // The stacked widget shows another label first, so the builder sits in a shown window but is
    // itself hidden.
    auto *spalte = new QVBoxLayout(&fenster);
    auto *tabs = new QStackedWidget;
    spalte->addWidget(tabs);
    tabs->addWidget(new QLabel(u"anderer Tab"_s));
    int aufrufe = 0;
    auto *builder = repoBuilder(
        [&aufrufe] {
            ++aufrufe;
            return Repo::i().einstellung(u"firma_name"_s);
        },
        [](const QString &name) { return label(name); });
    tabs->addWidget(builder);
    fenster.show();
    // It still loads once at start while hidden.
    QTRY_VERIFY(builder->geladen());
    QCOMPARE(aufrufe, 1);

    for (const QString &name : {u"Erste"_s, u"Zweite"_s, u"Dritte"_s})
        Repo::i().setzeEinstellung(u"firma_name"_s, name);
    QTest::qWait(50);
    // Three changes while hidden cause no read and leave no load running.
    QCOMPARE(aufrufe, 1);
    QVERIFY(!builder->laedt());

    // Shown, it reads once and shows the newest state.
    tabs->setCurrentWidget(builder);
    QTRY_COMPARE(gezeigt(builder), u"Dritte"_s);
    // Showing the builder causes one read, not three, so the count goes from 1 to 2.
    QCOMPARE(aufrufe, 2);
    // On screen it follows every change again.
    Repo::i().setzeEinstellung(u"firma_name"_s, u"Vierte"_s);
    QTRY_COMPARE(gezeigt(builder), u"Vierte"_s);
    QCOMPARE(aufrufe, 3);

    // A change while shown, then hidden before the read came round (the page the write closed): it waits
    // for the next showing too.
    Repo::i().setzeEinstellung(u"firma_name"_s, u"Fünfte"_s);
    // Switching tabs right after the write hides the builder before its read ran, so the count
    // stays 3 until it is shown again.
    tabs->setCurrentIndex(0);
    QTest::qWait(50);
    QCOMPARE(aufrufe, 3);
    QVERIFY(!builder->laedt());
    tabs->setCurrentWidget(builder);
    QTRY_COMPARE(gezeigt(builder), u"Fünfte"_s);
    QCOMPARE(aufrufe, 4);
}

void TestRepoBuilder::hintergrundLiestImWorker()
{
    QThread *gelesenIn = nullptr;
    auto *builder = repoBuilder(
        [&gelesenIn] {
            // Records the thread the loader ran in, to compare with the test thread once the
            // result shows.
            gelesenIn = QThread::currentThread();
            return Repo::i().einstellung(u"firma_name"_s);
        },
        [](const QString &name) { return label(name); });
    // Called before the first show and before the setting is written.
    builder->liesImHintergrund();
    std::unique_ptr<QWidget> halter(builder);
    builder->show();
    Repo::i().setzeEinstellung(u"firma_name"_s, u"Aus dem Worker"_s);
    QTRY_COMPARE(gezeigt(builder), u"Aus dem Worker"_s);
    QVERIFY(gelesenIn && gelesenIn != QThread::currentThread());

    // A store error there is shown as anywhere else.
    auto *schreibend = repoBuilder([] { return Repo::i().speichereKunde(Kunde{}); },
                                   [](qint64 id) { return label(QString::number(id)); });
    // speichereKunde with an empty Kunde is expected to fail in the store. The error text starts
    // with "Fehler: " and no customer is stored.
    schreibend->liesImHintergrund();
    std::unique_ptr<QWidget> halter2(schreibend);
    QTRY_VERIFY(schreibend->fehler().startsWith(u"Fehler: "_s));
    QVERIFY(Repo::i().kunden().isEmpty());
}

void TestRepoBuilder::geschlossenWaehrendDesLadens()
{
    std::shared_ptr<QPromise<QString>> offen;
    auto *builder = new RepoBuilder<QString>(
        RepoBuilder<QString>::Loader([&offen] {
            offen = std::make_shared<QPromise<QString>>();
            offen->start();
            return offen->future();
        }),
        [](const QString &t) { return label(t); });
    // Deletes the builder while its loader's future is still open, then finishes that future. The
    // waits give late deliveries time to run into the deleted view.
    QTRY_VERIFY(offen);
    delete builder;
    offen->addResult(u"zu spät"_s);
    offen->finish();
    QTest::qWait(30);
    // Nor does a pending deferred load run into a deleted view.
    auto *zweiter = repoBuilder([] { return 1; }, [](int) { return label(u"x"_s); });
    // Deleted right after it is created, before its deferred first load could run.
    delete zweiter;
    QTest::qWait(30);
}

void TestRepoBuilder::neuerLoaderLaedtAuchGleich()
{
    int aufrufe = 0;
    // Each call returns the next count, so the number shown tells how many loads ran.
    auto loader = [&aufrufe] { return ++aufrufe; };
    auto *builder = repoBuilder(loader, [](int n) { return label(QString::number(n)); });
    std::unique_ptr<QWidget> halter(builder);
    QTRY_COMPARE(gezeigt(builder), u"1"_s);
    // The new loader loads at once, so the label goes from 1 to 2.
    builder->setzeLoader(RepoBuilder<int>::SofortLoader(loader));
    QTRY_COMPARE(gezeigt(builder), u"2"_s);
}

void TestRepoBuilder::anwenderBehaeltInhalt()
{
    auto *inhalt = label(QString());
    // This overload takes an existing content widget and a function that updates it, and does not
    // build a new widget for each result.
    auto *builder = repoBuilder([] { return Repo::i().einstellung(u"firma_ort"_s); }, inhalt,
                                [inhalt](const QString &ort) { inhalt->setText(ort); });
    std::unique_ptr<QWidget> halter(builder);
    builder->show();
    QTRY_VERIFY(builder->geladen());
    Repo::i().setzeEinstellung(u"firma_ort"_s, u"Freiburg"_s);
    QTRY_COMPARE(gezeigt(builder), u"Freiburg"_s);
    // After the reload the content is still the same label object.
    QCOMPARE(builder->findChild<QLabel *>(u"inhalt"_s), inhalt);
}

KORVI_TEST(TestRepoBuilder)
#include "tst_repobuilder.moc"
