/*
 * Drives the PDF options bottom sheet from zeigePdfOptionen through its buttons and checks what it
 * hands to sharing, to the save dialog and to its completion callback. init installs a recording
 * Teilen, and each test may swap in other Teilen or DateiDialog implementations through their
 * static setze; cleanup clears both and destroys the window and TestUmgebung. Every sheet is
 * opened through zeige, which stores the callback's argument in m_fehler. An empty string there
 * means the sheet finished without a failure. Most tests wait with QTRY until m_fehler holds a
 * value, because the sheet reports asynchronously.
 */
#include "BottomSheet.h"
#include "ElidierterText.h"
#include "DateiDialog.h"
#include "Fehler.h"
#include "PdfOptionen.h"
#include "Snackbar.h"
#include "Teilen.h"
#include "TestLauf.h"
#include "TestUmgebung.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Filled by TeilenAufzeichnung: the files and text of the latest share, and how many shares
// succeeded.
struct Geteilt
{
    QStringList dateien;
    QString text;
    int mal = 0;
};

// Records what the sheet hands over instead of opening a folder.
class TeilenAufzeichnung : public Teilen
{
public:
    // The Geteilt is held by reference, so it must outlive this object; the test keeps it in a
    // member that init resets.
    explicit TeilenAufzeichnung(Geteilt &g, bool scheitert = false) : m_g(g), m_scheitert(scheitert) {}
    void teile(const QStringList &dateien, const QString &text) override
    {
        // A failing recorder throws before touching m_g, so a failed share leaves dateien, text
        // and mal unchanged.
        if (m_scheitert)
            throw Fehler(u"Teilen nicht möglich."_s);
        m_g.dateien = dateien;
        m_g.text = text;
        ++m_g.mal;
    }

private:
    Geteilt &m_g;
    bool m_scheitert;
};

// Answers every save request with the fixed m_pfad and records what was asked.
class DialogAntwort : public DateiDialog
{
public:
    explicit DialogAntwort(std::optional<QString> pfad, QStringList *gefragt) : m_pfad(pfad), m_gefragt(gefragt) {}
    std::optional<QString> speichernUnter(QWidget *, const QString &titel, const QString &vorschlag,
                                          const QStringList &endungen) override
    {
        *m_gefragt = QStringList{titel, vorschlag} + endungen;
        return m_pfad;
    }
    // Opening is never exercised here and always answers as cancelled.
    std::optional<QString> oeffnen(QWidget *, const QStringList &) override { return std::nullopt; }

private:
    std::optional<QString> m_pfad;
    QStringList *m_gefragt;
};

// The desktop's sharing where the folder of the files cannot be opened.
class OrdnerZu : public Teilen
{
public:
    // Throws OrdnerNichtOffen on every call, naming the folder of the first file, so the list must
    // not be empty.
    void teile(const QStringList &dateien, const QString &) override
    {
        throw OrdnerNichtOffen(u"Der Ordner "_s + QFileInfo(dateien.first()).absolutePath()
                               + u" konnte nicht geöffnet werden."_s);
    }
};

// A save dialog whose user puts every file into one folder under its suggested name, or cancels.
class Ablage : public DateiDialog
{
public:
    Ablage(QString ordner, bool waehlt, QStringList *gefragt) : m_ordner(std::move(ordner)), m_waehlt(waehlt), m_gefragt(gefragt) {}
    std::optional<QString> speichernUnter(QWidget *, const QString &, const QString &vorschlag,
                                          const QStringList &endungen) override
    {
        *m_gefragt << vorschlag + u" "_s + endungen.join(u',');
        // On cancel nothing is returned, and the sheet gets no path for any file.
        if (!m_waehlt)
            return std::nullopt;
        // The suggested name is used unchanged, so the stored file carries the sheet's own
        // suggestion inside m_ordner.
        return m_ordner + u'/' + vorschlag;
    }
    std::optional<QString> oeffnen(QWidget *, const QStringList &) override { return std::nullopt; }

private:
    QString m_ordner;
    bool m_waehlt;
    QStringList *m_gefragt;
};

// Finds the first button in the sheet's subtree whose text matches exactly, or nullptr, which the
// tests use to prove that a button is absent.
QAbstractButton *knopf(QWidget *sheet, const QString &text)
{
    for (QAbstractButton *b : sheet->findChildren<QAbstractButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Collects the text of every QLabel below w in findChildren order, so a warning's texts can be
// compared as an ordered list.
QStringList texte(QWidget *w)
{
    QStringList t;
    for (QLabel *l : w->findChildren<QLabel *>())
        t << l->text();
    return t;
}

} // namespace

class TestPdfOptionen : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_u;
    std::unique_ptr<QWidget> m_fenster;
    // Shared with the TeilenAufzeichnung that init installs, which writes into it by reference.
    Geteilt m_geteilt;
    // Receives what the DialogAntwort or Ablage installed for a test asked, and stays empty when
    // no dialog was requested.
    QStringList m_gefragt;
    // Empty until the sheet's callback runs, then holds its message, which is an empty string when
    // nothing failed.
    std::optional<QString> m_fehler;

    // Writes a small PDF, and the XML too when mitXml is set, into the environment's temp folder;
    // luecken lists the e-invoice's missing data for the warning.
    PdfDokument dokument(bool mitXml, QStringList luecken = {})
    {
        PdfDokument d{TestUmgebung::schreibeDatei(m_u->temp() + u"/Rechnung_RE-2026-001_Haus.pdf"_s, "%PDF-1.4 x"),
                      u"Korvi — Rechnung RE-2026-001"_s, std::nullopt, luecken};
        if (mitXml)
            d.eRechnung = TestUmgebung::schreibeDatei(m_u->temp() + u"/E-Rechnung_RE-2026-001.xml"_s, "<Invoice/>");
        return d;
    }

    BottomSheet *zeige(const PdfDokument &d)
    {
        // Cleared first so that a second sheet in the same test is judged only by its own report.
        m_fehler.reset();
        return zeigePdfOptionen(m_fenster.get(), d, [this](const QString &f) { m_fehler = f; });
    }

private slots:
    // Runs before each test function, so every test starts with fresh folders, a visible 800×600
    // parent window and a recording, non-failing share.
    void init()
    {
        m_u = std::make_unique<TestUmgebung>();
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(800, 600);
        m_fenster->show();
        m_geteilt = {};
        m_gefragt.clear();
        Teilen::setze(std::make_unique<TeilenAufzeichnung>(m_geteilt));
    }

    void cleanup()
    {
        // The static registrations are cleared before the window and folders they might refer to
        // are destroyed.
        Teilen::setze(nullptr);
        DateiDialog::setze(nullptr);
        m_fenster.reset();
        m_u.reset();
    }

    void ohneERechnung()
    {
        BottomSheet *s = zeige(dokument(false));
        QVERIFY(texte(s).contains(u"Rechnung_RE-2026-001_Haus.pdf"_s));
        QVERIFY(texte(s).contains(u"PDF wurde erstellt"_s));
        // Without XML, no warning appears and neither XML button is offered.
        QVERIFY(!s->findChild<QWidget *>(u"eRechnungWarnung"_s));
        QVERIFY(!knopf(s, u"E-Rechnung (XML) speichern"_s));
        QVERIFY(!knopf(s, u"Teilen (PDF + E-Rechnung)"_s));
        QTest::mouseClick(knopf(s, u"Teilen / Senden"_s), Qt::LeftButton);
        // A successful share also ends the sheet: the callback arrives with an empty string and no
        // snackbar is left behind.
        QTRY_VERIFY(m_fehler.has_value());
        QCOMPARE(*m_fehler, QString());
        QCOMPARE(m_geteilt.dateien, QStringList{m_u->temp() + u"/Rechnung_RE-2026-001_Haus.pdf"_s});
        QCOMPARE(m_geteilt.text, u"Korvi — Rechnung RE-2026-001"_s);
        QVERIFY(!Snackbar::aktuelle(m_fenster.get()));
    }

    void mitERechnungTeiltBeide()
    {
        BottomSheet *s = zeige(dokument(true));
        QVERIFY(!s->findChild<QWidget *>(u"eRechnungWarnung"_s));
        QVERIFY(knopf(s, u"E-Rechnung (XML) speichern"_s));
        QVERIFY(texte(s).contains(u"XRechnung für Buchhaltung & Behörden"_s));
        QTest::mouseClick(knopf(s, u"Teilen (PDF + E-Rechnung)"_s), Qt::LeftButton);
        // Waits for exactly one share, whose file list puts the PDF before the XML.
        QTRY_COMPARE(m_geteilt.mal, 1);
        QCOMPARE(m_geteilt.dateien, (QStringList{m_u->temp() + u"/Rechnung_RE-2026-001_Haus.pdf"_s,
                                                 m_u->temp() + u"/E-Rechnung_RE-2026-001.xml"_s}));
    }

    void warntVorLuecken()
    {
        // Each gap becomes one bullet line under "Es fehlt:", in the order given.
        BottomSheet *s = zeige(dokument(true, {u"Firmendaten: IBAN"_s, u"Kunde „Max“: E-Mail-Adresse"_s}));
        QWidget *w = s->findChild<QWidget *>(u"eRechnungWarnung"_s);
        QVERIFY(w);
        // When KORVI_BILD names a path, the window and the sheet are saved as images there after a
        // 400 ms wait; the comparisons below run either way.
        if (qEnvironmentVariableIsSet("KORVI_BILD")) {
            QTest::qWait(400);
            m_fenster->window()->grab().save(qEnvironmentVariable("KORVI_BILD"));
            s->grab().save(qEnvironmentVariable("KORVI_BILD") + u".sheet.png"_s);
        }
        QCOMPARE(texte(w), (QStringList{u"E-Rechnung unvollständig"_s,
                                        u"Der Empfänger wird die XML ablehnen. Es fehlt:\n• Firmendaten: IBAN\n"
                                        "• Kunde „Max“: E-Mail-Adresse"_s}));
        // Without an e-invoice there is nothing to warn about.
        s->reject();
        BottomSheet *ohne = zeige(dokument(false, {u"Firmendaten: IBAN"_s}));
        QVERIFY(!ohne->findChild<QWidget *>(u"eRechnungWarnung"_s));
    }

    // Rows: the button to press, whether the dialog returns a path, the expected snackbar text,
    // and the suggestion, extension and bytes expected for that file.
    void speichern_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<bool>("waehlt");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("vorschlag");
        QTest::addColumn<QString>("endung");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::newRow("PDF") << u"PDF auf Gerät speichern"_s << true << u"PDF gespeichert."_s
                             << u"Rechnung_RE-2026-001_Haus.pdf"_s << u"pdf"_s << QByteArray("%PDF-1.4 x");
        QTest::newRow("XML") << u"E-Rechnung (XML) speichern"_s << true << u"E-Rechnung gespeichert."_s
                             << u"E-Rechnung_RE-2026-001.xml"_s << u"xml"_s << QByteArray("<Invoice/>");
        QTest::newRow("abgebrochen") << u"PDF auf Gerät speichern"_s << false << QString()
                                     << u"Rechnung_RE-2026-001_Haus.pdf"_s << u"pdf"_s << QByteArray();
    }

    void speichern()
    {
        QFETCH(QString, zeile);
        QFETCH(bool, waehlt);
        QFETCH(QString, meldung);
        QFETCH(QString, vorschlag);
        QFETCH(QString, endung);
        QFETCH(QByteArray, inhalt);
        const QString ziel = m_u->dokumente() + u"/gespeichert"_s;
        // The target already holds "alt", so the cancelled row can prove that nothing was written
        // and the other rows that the file was overwritten.
        TestUmgebung::schreibeDatei(ziel, "alt");
        DateiDialog::setze(std::make_unique<DialogAntwort>(waehlt ? std::optional(ziel) : std::nullopt, &m_gefragt));
        BottomSheet *s = zeige(dokument(true));
        QTest::mouseClick(knopf(s, zeile), Qt::LeftButton);
        QTRY_VERIFY(m_fehler.has_value());
        QCOMPARE(*m_fehler, QString());
        QCOMPARE(m_gefragt, (QStringList{u"Datei speichern"_s, vorschlag, endung}));
        // With a path chosen, the target holds the PDF or XML bytes written by dokument.
        QCOMPARE(TestUmgebung::leseDatei(ziel), waehlt ? inhalt : QByteArray("alt"));
        Snackbar *snack = Snackbar::aktuelle(m_fenster.get());
        // A missing snackbar counts as an empty text, which is what the cancelled row expects.
        QCOMPARE(snack ? snack->text() : QString(), meldung);
    }

    void fehlerGehenAnDenAufrufer()
    {
        // The recorder now throws Fehler, and its message must reach the callback unchanged.
        Teilen::setze(std::make_unique<TeilenAufzeichnung>(m_geteilt, true));
        BottomSheet *s = zeige(dokument(false));
        QTest::mouseClick(knopf(s, u"Teilen / Senden"_s), Qt::LeftButton);
        QTRY_VERIFY(m_fehler.has_value());
        QCOMPARE(*m_fehler, u"Teilen nicht möglich."_s);

        // A PDF that vanished from the temporary folder cannot be saved.
        DateiDialog::setze(std::make_unique<DialogAntwort>(m_u->dokumente() + u"/x.pdf"_s, &m_gefragt));
        // The file is deleted before the sheet opens, so reading it fails.
        const PdfDokument d = dokument(false);
        QFile::remove(d.datei);
        BottomSheet *zweites = zeige(d);
        QTest::mouseClick(knopf(zweites, u"PDF auf Gerät speichern"_s), Qt::LeftButton);
        QTRY_VERIFY(m_fehler.has_value());
        QVERIFY2(m_fehler->startsWith(u"Datei konnte nicht gelesen werden"_s), qPrintable(*m_fehler));
        // The read failure is reported before any save dialog is requested.
        QVERIFY(m_gefragt.isEmpty());
    }

    void schliessenOhneWahl()
    {
        BottomSheet *s = zeige(dokument(true));
        // Escape closes the sheet; the callback still fires, but nothing is shared and no snackbar
        // appears.
        QTest::keyClick(s, Qt::Key_Escape);
        QTRY_VERIFY(m_fehler.has_value());
        QCOMPARE(m_geteilt.mal, 0);
        QVERIFY(!Snackbar::aktuelle(m_fenster.get()));
    }

    void geschlossenerBildschirmHoertNichts()
    {
        DateiDialog::setze(std::make_unique<DialogAntwort>(m_u->dokumente() + u"/y.pdf"_s, &m_gefragt));
        BottomSheet *s = zeige(dokument(false));
        QAbstractButton *k = knopf(s, u"PDF auf Gerät speichern"_s);
        QTest::mouseClick(k, Qt::LeftButton);
        // Destroying the parent window right after the click must keep the callback from ever
        // running, as the 50 ms wait below checks.
        m_fenster.reset();
        QTest::qWait(50);
        QVERIFY(!m_fehler.has_value());
    }

    // Rows: whether XML exists, whether the user picks a folder, the dialog requests expected in
    // order, and the files expected in the folder, sorted by name.
    void teilenOhneOrdnerBietetSpeichern_data()
    {
        QTest::addColumn<bool>("mitXml");
        QTest::addColumn<bool>("waehlt");
        QTest::addColumn<QStringList>("gefragt");
        QTest::addColumn<QStringList>("gespeichert");
        QTest::newRow("PDF") << false << true << QStringList{u"Rechnung_RE-2026-001_Haus.pdf pdf"_s}
                             << QStringList{u"Rechnung_RE-2026-001_Haus.pdf"_s};
        QTest::newRow("PDF und E-Rechnung")
            << true << true
            << QStringList{u"Rechnung_RE-2026-001_Haus.pdf pdf"_s, u"E-Rechnung_RE-2026-001.xml xml"_s}
            << QStringList{u"E-Rechnung_RE-2026-001.xml"_s, u"Rechnung_RE-2026-001_Haus.pdf"_s};
        // Cancelling the first dialog is the answer for both files, and no failure.
        QTest::newRow("abgebrochen") << true << false << QStringList{u"Rechnung_RE-2026-001_Haus.pdf pdf"_s}
                                     << QStringList{};
    }

    void teilenOhneOrdnerBietetSpeichern()
    {
        QFETCH(bool, mitXml);
        QFETCH(bool, waehlt);
        QFETCH(QStringList, gefragt);
        QFETCH(QStringList, gespeichert);
        const QString ablage = m_u->dokumente() + u"/ablage"_s;
        QVERIFY(QDir().mkpath(ablage));
        // Sharing always fails with OrdnerNichtOffen, so the sheet falls back to one save dialog
        // per file, PDF first.
        Teilen::setze(std::make_unique<OrdnerZu>());
        DateiDialog::setze(std::make_unique<Ablage>(ablage, waehlt, &m_gefragt));
        BottomSheet *s = zeige(dokument(mitXml));
        QTest::mouseClick(knopf(s, mitXml ? u"Teilen (PDF + E-Rechnung)"_s : u"Teilen / Senden"_s), Qt::LeftButton);
        QTRY_VERIFY(m_fehler.has_value());
        // The fallback counts as success even when it is cancelled, so the callback gets an empty
        // string.
        QCOMPARE(*m_fehler, QString());
        QCOMPARE(m_gefragt, gefragt);
        QCOMPARE(QDir(ablage).entryList(QDir::Files, QDir::Name), gespeichert);
        // When anything was saved, the stored PDF must hold the original bytes.
        if (!gespeichert.isEmpty())
            QCOMPARE(TestUmgebung::leseDatei(ablage + u"/Rechnung_RE-2026-001_Haus.pdf"_s), QByteArray("%PDF-1.4 x"));
    }

    void teilenScheitertAnderswoOhneSpeichern()
    {
        // Only a folder that cannot be opened leads to the save dialog; any other failure is reported.
        Teilen::setze(std::make_unique<TeilenAufzeichnung>(m_geteilt, true));
        DateiDialog::setze(std::make_unique<Ablage>(m_u->dokumente(), true, &m_gefragt));
        BottomSheet *s = zeige(dokument(false));
        QTest::mouseClick(knopf(s, u"Teilen / Senden"_s), Qt::LeftButton);
        QTRY_VERIFY(m_fehler.has_value());
        QCOMPARE(*m_fehler, u"Teilen nicht möglich."_s);
        QVERIFY(m_gefragt.isEmpty());
    }

    // This machine's own save dialog, where sharing falls back to it: it fits a narrow window, offers
    // the file's name, and gives the chosen path.
    // A file name longer than the sheet is wide shows whole, wrapped, within the sheet.
    void langerDateinameGanz()
    {
        // A 412 px wide window, waited for with QTRY until the resize takes effect, is narrower
        // than the long file name.
        m_fenster->resize(412, 860);
        QTRY_COMPARE(m_fenster->width(), 412);
        const QString name = u"Zwischenbericht_Mehrfamilienhaus_Lindenallee_Hinterhaus_Dachgeschoss_2026-12-17.pdf"_s;
        const PdfDokument d{TestUmgebung::schreibeDatei(m_u->temp() + u'/' + name, "%PDF-1.4 x"), u"Korvi"_s};
        BottomSheet *s = zeige(d);
        QTRY_VERIFY(s->isVisible());
        QLabel *titel = nullptr;
        for (QLabel *l : s->findChildren<QLabel *>())
            if (l->text() == name)
                titel = l;
        QVERIFY(titel);
        // The label's rectangle in window coordinates must end inside the 412 px width.
        const QRect lage(titel->mapTo(m_fenster.get(), QPoint(0, 0)), titel->size());
        QVERIFY2(lage.right() < 412, qPrintable(QString::number(lage.right())));
        const QFontMetrics masse(titel->font());
        const QRect platz = titel->contentsRect();
        // An ElidierterText reports its own lines: either they rebuild the whole name or the last
        // ends in an ellipsis, each line fits the width and all lines fit the height, with 1 px of
        // tolerance.
        if (auto *text = qobject_cast<ElidierterText *>(titel)) {
            const QStringList zeilen = text->gezeigteZeilen();
            QVERIFY2(zeilen.join(QString()) == name || zeilen.last().endsWith(u'…'), qPrintable(zeilen.join(u'|')));
            for (const QString &z : zeilen)
                QVERIFY2(masse.horizontalAdvance(z) <= platz.width(), qPrintable(z));
            QVERIFY(zeilen.size() * masse.lineSpacing() <= platz.height() + 1);
        } else {
            // A label wraps only where the text allows a break; what does not fit is cut off.
            const QRect noetig = masse.boundingRect(QRect(0, 0, platz.width(), 100000), Qt::TextWordWrap, name);
            QVERIFY2(noetig.width() <= platz.width() && noetig.height() <= platz.height(),
                     qPrintable(u"%1×%2 in %3×%4"_s.arg(noetig.width()).arg(noetig.height()).arg(platz.width())
                                    .arg(platz.height())));
        }
    }

    // Runs the real QtDateiDialog in the 412 px window, operating it from a timer, since
    // speichernUnter blocks until the dialog closes.
    void eigenerSpeicherDialogPasst()
    {
        m_fenster->resize(412, 860);
        QTRY_COMPARE(m_fenster->width(), 412);
        const QString ordner = m_u->dokumente();
        int breite = -1;
        QString vorschlag;
        // The zero-delay timer fires inside the dialog's event loop, polls until a visible
        // QFileDialog exists as a child of the window, reads its width and file name, switches to
        // ordner and presses Save.
        QTimer::singleShot(0, this, [&] {
            QFileDialog *d = nullptr;
            // If no dialog appears, nothing is recorded and breite stays -1, so the check below
            // fails instead of the test hanging.
            if (!QTest::qWaitFor([&] { return (d = m_fenster->findChild<QFileDialog *>()) && d->isVisible(); }))
                return;
            breite = d->width();
            vorschlag = d->findChild<QLineEdit *>(u"fileNameEdit"_s)->text();
            d->setDirectory(ordner);
            d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->click();
        });
        const std::optional<QString> pfad =
            QtDateiDialog().speichernUnter(m_fenster.get(), u"Datei speichern"_s, u"korvi_backup_2026-03-10_09-30.zip"_s,
                                           {u"zip"_s});
        QVERIFY2(breite > 0 && breite <= 412, qPrintable(QString::number(breite)));
        QCOMPARE(vorschlag, u"korvi_backup_2026-03-10_09-30.zip"_s);
        // The returned path is the suggested name joined to the folder chosen in the dialog.
        QCOMPARE(pfad, std::optional<QString>(QDir(ordner).filePath(u"korvi_backup_2026-03-10_09-30.zip"_s)));
    }
};

KORVI_TEST(TestPdfOptionen)
#include "tst_pdfoptionen.moc"
