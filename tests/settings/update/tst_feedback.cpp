/*
 * Tests the feedback path against a local test server and the device id it sends. Each GUI test
 * builds a fresh UpdateUmgebung, opens the repository, registers the server's answer, opens the
 * dialog with feedbackDialog and fills it in with fuelleAus. The checks cover the POST's headers
 * and JSON body, the snack message, and the cases in which nothing is sent. The id tests cover the
 * format and spread of neueGeraeteId. They also cover how geraeteId reads, trims, keeps or
 * replaces the id file in the documents folder, and that the id lasts through deleting, restoring
 * and re-initialising the repository.
 */
#include "Feedback.h"
#include "FeedbackDialog.h"
#include "GeraeteId.h"
#include "GezeichneteTexte.h"
#include "OberflaechenTest.h"
#include "Repo.h"
#include "SegmentKnoepfe.h"
#include "TestLauf.h"
#include "UpdateTesthilfe.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;
using namespace OberflaechenTest;

namespace {

// Anchored at both ends: "QX-" and three groups of four characters from the digits and the capital
// letters without I, L, O and U. Surrounding blanks or a line break therefore fail the match.
const QRegularExpression idMuster(u"^QX-[0-9A-HJKMNP-TV-Z]{4}-[0-9A-HJKMNP-TV-Z]{4}-[0-9A-HJKMNP-TV-Z]{4}$"_s);

// The tests check whether this file exists to tell whether an id was made.
QString idDatei(const TestUmgebung &u) { return u.dokumente() + u"/korvi_geraet_id"_s; }

// Fills in the open feedback dialog and taps a button.
void fuelleAus(QWidget *fenster, int kategorie, const QString &text, const QString &knopfText)
{
    // Precondition: the dialog is already open. QVERIFY and QCOMPARE return only from this helper,
    // so the calling test carries on after a failure here, with the failure already recorded.
    QDialog *d = dialog(fenster);
    QVERIFY(d);
    auto *art = d->findChild<SegmentKnoepfe *>();
    // Kind 1 is preselected. The rows of sendet show the indices 0, 1 and 2 becoming the text
    // prefixes "[Fehler]", "[Wunsch]" and "[Frage]".
    QCOMPARE(art->auswahl(), 1);
    klicke(art->segment(kategorie));
    auto *feld = d->findChild<QPlainTextEdit *>();
    // Focus reaches the field only through the event loop after the dialog shows, hence the
    // retrying check.
    QTRY_VERIFY(feld->hasFocus());
    QCOMPARE(feld->placeholderText(),
             u"Was ist passiert bzw. was wünschst du dir? Fließt direkt in die Weiterentwicklung ein."_s);
    // setPlainText, not typing, so blanks, tabs and line breaks reach the field exactly as given.
    feld->setPlainText(text);
    klicke(knopf(d, knopfText));
}

} // namespace

class TestFeedback : public QObject
{
    Q_OBJECT

private slots:
    // Trusts the test CA once for every test of the class, so HTTPS to the local TestServer can
    // succeed.
    void initTestCase() { TestServer::vertraueTestCa(); }

    // Each row gives the firm name stored in the repository, the kind, the typed text and the
    // expected middle of the JSON body. The rows show the text trimmed ("  hi \n" gives "hi"),
    // quotes, backslashes and line breaks escaped, non-ASCII sent as raw UTF-8, and a null firm
    // name sent as "".
    void sendet_data()
    {
        QTest::addColumn<QString>("firma");
        QTest::addColumn<int>("kategorie");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QByteArray>("mitte");
        QTest::newRow("wish, trimmed") << u"Maler Krause"_s << 1 << u"  hi \n"_s
                                       << R"("firma":"Maler Krause","text":"[Wunsch] hi")"_ba;
        QTest::newRow("error, quotes and lines") << u"Bau \"Süd\" GmbH"_s << 0 << u"Absturz\nbeim \\ Speichern"_s
                                                 << "\"firma\":\"Bau \\\"S\xc3\xbc" "d\\\" GmbH\",\"text\":\"[Fehler] Absturz\\nbeim \\\\ Speichern\""_ba;
        QTest::newRow("question, no firm name") << QString() << 2 << u"Wie geht das?"_s
                                                << R"("firma":"","text":"[Frage] Wie geht das?")"_ba;
    }

    // The firm name is saved before the dialog opens, because the body takes it from the
    // repository. The device id is read back from the file that sending creates.
    void sendet()
    {
        QFETCH(QString, firma);
        QFETCH(int, kategorie);
        QFETCH(QString, eingabe);
        QFETCH(QByteArray, mitte);
        UpdateUmgebung e;
        e.u.oeffneRepo();
        Firma f = Repo::i().firma();
        f.firma_name = firma;
        Repo::i().speichereFirma(f);
        e.server.antworte("/feedback", {200, "ok"});

        feedbackDialog(&e.fenster);
        QTRY_VERIFY(dialog(&e.fenster));
        fuelleAus(&e.fenster, kategorie, eingabe, u"Senden"_s);
        QTRY_COMPARE(e.snack(), u"Danke! Dein Feedback ist angekommen."_s);

        QCOMPARE(e.server.anfragen.size(), 1);
        const TestAnfrage &a = e.server.anfragen.first();
        QCOMPARE(a.methode, "POST"_ba);
        QCOMPARE(a.pfad, "/feedback"_ba);
        QCOMPARE(a.kopf.value("content-type"), "application/json; charset=utf-8"_ba);
        // Content-length must equal the body's actual byte count, including multi-byte UTF-8
        // characters.
        QCOMPARE(a.kopf.value("content-length"), QByteArray::number(a.koerper.size()));
        const QString id = QString::fromUtf8(TestUmgebung::leseDatei(idDatei(e.u)));
        QVERIFY2(idMuster.match(id).hasMatch(), qPrintable(id));
        // The field order is fixed: geraet, then firma and text from the row, then version
        // "2.34.0". For the question row this gives {"geraet":"<id>","firma":"","text":"[Frage]
        // Wie geht das?","version":"2.34.0"}.
        QCOMPARE(a.koerper, "{\"geraet\":\"" + id.toUtf8() + "\"," + mitte + ",\"version\":\"2.34.0\"}");
    }

    // Only status 200 counts as success; 201 gives the same failure message as 500.
    void antwortStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("200") << 200 << u"Danke! Dein Feedback ist angekommen."_s;
        QTest::newRow("201 is no success") << 201 << u"Senden fehlgeschlagen — bitte später erneut versuchen."_s;
        QTest::newRow("500") << 500 << u"Senden fehlgeschlagen — bitte später erneut versuchen."_s;
    }

    void antwortStatus()
    {
        QFETCH(int, status);
        QFETCH(QString, meldung);
        UpdateUmgebung e;
        e.u.oeffneRepo();
        // The body "{}" is the same in every row, so only the status decides the message.
        e.server.antworte("/feedback", {status, "{}"});
        feedbackDialog(&e.fenster);
        QTRY_VERIFY(dialog(&e.fenster));
        fuelleAus(&e.fenster, 1, u"hi"_s, u"Senden"_s);
        QTRY_COMPARE(e.snack(), meldung);
    }

    // The empty field shows its whole hint, over as many lines as it takes at the width, outlined; typed
    // text grows it to five lines at most.
    void hinweisGanzZuSehen_data()
    {
        // A phone-like and a desktop-like window width, so the hint wraps differently.
        QTest::addColumn<int>("breite");
        QTest::newRow("Telefon") << 412;
        QTest::newRow("Rechner") << 1280;
    }

    void hinweisGanzZuSehen()
    {
        QFETCH(int, breite);
        UpdateUmgebung e;
        e.u.oeffneRepo();
        e.fenster.resize(breite, 800);
        feedbackDialog(&e.fenster);
        QTRY_VERIFY(dialog(&e.fenster));
        auto *feld = dialog(&e.fenster)->findChild<QPlainTextEdit *>();
        QTRY_VERIFY(feld->hasFocus());
        // Gives the layout time after focus arrives, so the painted texts are final before they
        // are read.
        QTest::qWait(50);
        QCOMPARE(feld->property("stil").toString(), u"umrandet"_s);
        const QFontMetrics fm(feld->font());
        QString gelesen;
        // GezeichneteTexte::von yields the texts painted on the viewport. Joined with single
        // blanks they must give the whole hint.
        for (const GezeichneteTexte::Text &t : GezeichneteTexte::von(feld->viewport())) {
            // Each line whole: not clipped at the bottom of the field.
            QVERIFY2(t.feld.height() >= fm.ascent() + fm.descent() - 1, qPrintable(t.text));
            gelesen += (gelesen.isEmpty() ? QString() : u" "_s) + t.text;
        }
        QCOMPARE(gelesen, u"Was ist passiert bzw. was wünschst du dir? Fließt direkt in die Weiterentwicklung ein."_s);
        const int leer = feld->height();
        // Empty, the field stays below five lines plus a 40-pixel allowance for frame and margins.
        QVERIFY(leer < 5 * fm.lineSpacing() + 40);

        feld->setPlainText(u"1\n2\n3\n4\n5\n6\n7\n8"_s);
        // Eight lines of text grow the field, unless it was already five lines high. The viewport
        // then holds at least five and fewer than six lines, so it stops at five.
        QTRY_VERIFY(feld->height() > leer || leer >= 5 * fm.lineSpacing());
        QVERIFY(feld->viewport()->height() >= 5 * fm.lineSpacing());
        QVERIFY(feld->viewport()->height() < 6 * fm.lineSpacing());
    }

    void nichtsGesendet_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("knopf");
        QTest::newRow("empty") << QString() << u"Senden"_s;
        // Only blanks, a line break and a tab count as no text at all.
        QTest::newRow("blank") << u"  \n\t "_s << u"Senden"_s;
        QTest::newRow("cancelled") << u"hi"_s << u"Abbrechen"_s;
    }

    // Nothing is sent without a text: "Senden" keeps the dialog open and says what is missing, in the
    // field's description too; "Abbrechen" closes it without a word.
    void nichtsGesendet()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, knopf);
        UpdateUmgebung e;
        e.u.oeffneRepo();
        e.server.antworte("/feedback", {200, "ok"});
        feedbackDialog(&e.fenster);
        QTRY_VERIFY(dialog(&e.fenster));
        QPointer<QDialog> d = dialog(&e.fenster);
        fuelleAus(&e.fenster, 1, eingabe, knopf);
        if (knopf == u"Senden"_s) {
            // Gives a dialog that wrongly closes time to do so before it is checked.
            QTest::qWait(100);
            QVERIFY(d && d->isVisible());
            auto *fehlt = d->findChild<QLabel *>(u"feedbackFehlt"_s);
            QVERIFY(fehlt && fehlt->isVisible());
            QCOMPARE(fehlt->text(), u"Text angeben"_s);
            auto *feld = d->findChild<QPlainTextEdit *>();
            QVERIFY(feld->hasFocus());
            QCOMPARE(feld->accessibleDescription(), u"Text angeben"_s);
            // Typing takes the message away again.
            QTest::keyClicks(feld, u"x"_s);
            QVERIFY(!fehlt->isVisible());
            QCOMPARE(feld->accessibleDescription(), QString());
            // Cancel afterwards, so every row ends with the dialog closed and the same checks
            // below.
            klicke(OberflaechenTest::knopf(d, u"Abbrechen"_s));
        }
        QTRY_VERIFY(!dialog(&e.fenster));
        // Waits for any late connection. verbindungen counts connections, not requests, so even an
        // opened connection fails the test.
        QTest::qWait(300);
        QCOMPARE(e.server.verbindungen, 0);
        QCOMPARE(e.snack(), QString());
        // Without sending, no device id is created.
        QVERIFY(!QFile::exists(idDatei(e.u)));
    }

    // A click on a kind while typing leaves the focus in the text: what is typed next goes on there
    // and is sent.
    void segmentLaesstFokusImText()
    {
        UpdateUmgebung e;
        e.u.oeffneRepo();
        e.server.antworte("/feedback", {200, "ok"});
        // The window must be active so that key clicks sent to the focus widget reach the field.
        e.fenster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e.fenster));
        feedbackDialog(&e.fenster);
        QTRY_VERIFY(dialog(&e.fenster));
        QDialog *d = dialog(&e.fenster);
        auto *feld = d->findChild<QPlainTextEdit *>();
        QTRY_VERIFY(feld->hasFocus());
        // Typing goes to whatever has focus, not to feld directly, so the test fails if the
        // segment click moved the focus.
        QTest::keyClicks(QApplication::focusWidget(), u"Absturz beim "_s);
        klicke(d->findChild<SegmentKnoepfe *>()->segment(0));
        QCOMPARE(d->findChild<SegmentKnoepfe *>()->auswahl(), 0);
        QCOMPARE(QApplication::focusWidget(), feld);
        QTest::keyClicks(QApplication::focusWidget(), u"Speichern"_s);
        QCOMPARE(feld->toPlainText(), u"Absturz beim Speichern"_s);
        klicke(knopf(d, u"Senden"_s));
        QTRY_COMPARE(e.snack(), u"Danke! Dein Feedback ist angekommen."_s);
        QCOMPARE(e.server.anfragen.size(), 1);
        // Kind 0 puts "[Fehler]" in front of the text.
        QVERIFY(e.server.anfragen.first().koerper.contains(R"("text":"[Fehler] Absturz beim Speichern")"_ba));
    }

    void ohneVerbindungKeineKennung_data()
    {
        QTest::addColumn<bool>("vertraut");
        QTest::addColumn<bool>("abgelehnt");
        // Rows: a port on the local machine where nothing listens, and the test server without its
        // CA trusted.
        QTest::newRow("refused") << true << true;
        QTest::newRow("foreign certificate") << false << false;
    }

    void ohneVerbindungKeineKennung()
    {
        QFETCH(bool, vertraut);
        QFETCH(bool, abgelehnt);
        UpdateUmgebung e(vertraut);
        e.u.oeffneRepo();
        e.server.antworte("/feedback", {200, "ok"});
        if (abgelehnt)
            e.setzeServer(u"https://127.0.0.1:1"_s);
        QList<bool> ergebnis;
        sendeFeedback(u"[Wunsch] hi"_s, &e.fenster, [&ergebnis](bool ok) { ergebnis << ok; });
        // The callback is not called during sendeFeedback; it comes later, exactly once, with
        // false.
        QVERIFY(ergebnis.isEmpty());
        QTRY_COMPARE(ergebnis, QList<bool>{false});
        QVERIFY(e.server.anfragen.isEmpty());
        // A failed connection leaves no id file behind.
        QVERIFY(!QFile::exists(idDatei(e.u)));
    }

    void kennungFehlerLaesstSendenScheitern()
    {
        UpdateUmgebung e;
        e.u.oeffneRepo();
        e.server.antworte("/feedback", {200, "ok"});
        // A folder where the file should be: it cannot be written.
        QDir().mkpath(idDatei(e.u));
        QList<bool> ergebnis;
        sendeFeedback(u"[Wunsch] hi"_s, &e.fenster, [&ergebnis](bool ok) { ergebnis << ok; });
        // With the id not writable, sending reports false and no request reaches the server.
        QTRY_COMPARE(ergebnis, QList<bool>{false});
        QVERIFY(e.server.anfragen.isEmpty());
    }

    void nachricht()
    {
        // feedbackNachricht builds the body with no I/O. Ä is kept as its two UTF-8 bytes, the tab
        // becomes \t, and the version is added.
        QCOMPARE(feedbackNachricht(u"QX-0000-1111-2222"_s, u"Ä\t"_s, u"[Wunsch] hi"_s),
                 "{\"geraet\":\"QX-0000-1111-2222\",\"firma\":\"\xc3\x84\\t\",\"text\":\"[Wunsch] hi\",\"version\":\"2.34.0\"}"_ba);
    }

    // neueGeraeteId writes nothing: 300 calls give 300 distinct matching ids and no file. Only
    // geraeteId writes the file, and a second call returns the same id.
    void kennungNeu()
    {
        TestUmgebung u;
        QSet<QString> ids;
        for (int i = 0; i < 300; ++i) {
            const QString id = neueGeraeteId();
            QVERIFY2(idMuster.match(id).hasMatch(), qPrintable(id));
            ids << id;
        }
        QCOMPARE(ids.size(), 300);
        QVERIFY(!QFile::exists(idDatei(u)));
        const QString id = geraeteId();
        QCOMPARE(TestUmgebung::leseDatei(idDatei(u)), id.toUtf8());
        QCOMPARE(geraeteId(), id);
    }

    void kennungAusDatei_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("id");
        // Surrounding blanks are trimmed from the id but left in the file. Content that does not
        // match the pattern is used as it stands. An empty or blank-only file gets a fresh id
        // written over it.
        QTest::newRow("blanks and line break around") << " QX-ABCD-EFGH-JKMN\r\n"_ba << u"QX-ABCD-EFGH-JKMN"_s;
        QTest::newRow("anything else is kept") << "alt-123"_ba << u"alt-123"_s;
        QTest::newRow("empty is replaced") << QByteArray() << QString();
        QTest::newRow("blanks are replaced") << " \n\t\n"_ba << QString();
    }

    void kennungAusDatei()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, id);
        TestUmgebung u;
        TestUmgebung::schreibeDatei(idDatei(u), inhalt);
        const QString gelesen = geraeteId();
        if (id.isEmpty()) {
            QVERIFY(idMuster.match(gelesen).hasMatch());
            QCOMPARE(TestUmgebung::leseDatei(idDatei(u)), gelesen.toUtf8());
        } else {
            QCOMPARE(gelesen, id);
            QCOMPARE(TestUmgebung::leseDatei(idDatei(u)), inhalt);
        }
    }

    // The id lives outside the repository's data. Deleting everything, importing a backup and init
    // all leave the id and its file unchanged.
    void kennungUeberlebtLoeschenUndWiederherstellen()
    {
        TestUmgebung u;
        u.oeffneRepo();
        const QString id = geraeteId();
        const QString backup = Repo::i().erstelleBackup();
        Repo::i().allesLoeschen();
        QCOMPARE(geraeteId(), id);
        Repo::i().importiereBackupDatei(backup);
        QCOMPARE(geraeteId(), id);
        // A new start of the program reads the same file.
        Repo::i().init();
        QCOMPARE(geraeteId(), id);
        QCOMPARE(TestUmgebung::leseDatei(idDatei(u)), id.toUtf8());
    }
};

KORVI_TEST(TestFeedback)
#include "tst_feedback.moc"
