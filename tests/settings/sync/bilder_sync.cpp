// Pictures of the transfer page at phone and desktop width, in light and dark, for looking at:
//   xvfb-run -a -s "-screen 0 1400x1000x24" build/tests/settings/sync/sync_bilder <folder>
// Not a test; it asserts nothing.

#include "Bilder.h"
#include "Fehler.h"
#include "Navigation.h"
#include "Oberflaeche.h"
#include "SyncEmpfaenger.h"
#include "SyncEmpfangSektion.h"
#include "SyncLauf.h"
#include "SyncScreen.h"
#include "SyncSender.h"
#include "SyncTesthilfe.h"
#include "SyncZeile.h"
#include "TestUmgebung.h"
#include "Thema.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

void sendeSelbst(SyncEmpfaenger *e)
{
    auto *s = new SyncSender(u"127.0.0.1"_s, u"127.0.0.1"_s, e->pin());
    bool fertig = false;
    QObject::connect(s, &SyncSender::fertig, [&fertig] { fertig = true; });
    s->starte();
    while (!fertig)
        QTest::qWait(20);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString ziel = Bilder::ziel(argc, argv);
    TestUmgebung umgebung;
    umgebung.oeffneRepo();
    Thema::_ladeThema();
    richteOberflaecheEin();
    // Ports are handed out by the system so parallel runs never meet; zielPorts below then points
    // the outgoing side at the ports the receiver actually got.
    SyncTesthilfe::freieNetze();
    // Enough images that a restore reports its progress in steps.
    for (int i = 0; i < 300; ++i)
        TestUmgebung::schreibeDatei(umgebung.bilder() + u"/foto_%1.jpg"_s.arg(i), QByteArray(100 * 1024, char(i)));

    for (const ThemaModus modus : {ThemaModus::Hell, ThemaModus::Dunkel}) {
        const QString name = modus == ThemaModus::Hell ? u"hell"_s : u"dunkel"_s;
        // The theme is set before this pass builds its pages; only the mode differs between the
        // two passes, the colour value stays the same.
        themaNotifier().setzeWert({0xFFE8630A, modus});
        for (const auto &[groesse, breite] :
             {std::pair{QSize(412, 900), u"telefon"_s}, std::pair{QSize(1280, 900), u"desktop"_s}}) {
            // Each width and mode gets a fresh Navigation and SyncScreen, so the pictures of one
            // pass are not taken from widgets of the one before.
            Navigation nav;
            nav.resize(groesse);
            auto *seite = new SyncScreen;
            nav.push(seite);
            nav.show();
            // Gives the new widgets time to lay out and paint before grab() takes the picture.
            QTest::qWait(200);
            nav.grab().save(ziel + u"/aus_%1_%2.png"_s.arg(breite, name));

            SyncEmpfaenger *e = seite->empfang()->empfaenger();
            // Receiving is switched on first, and the search aims at this receiver's own ports on
            // loopback; it then gets 3300 ms before the first transfer.
            seite->findChild<SyncZeile *>(u"empfangAktiv"_s)->click();
            SyncTesthilfe::zielPorts(e->httpPort(), e->suchPort());
            seite->findChild<SyncZeile *>(u"suchen"_s)->click();
            QTest::qWait(3300);
            // The first transfer to itself, so the next picture shows the page after a completed
            // reception.
            sendeSelbst(e);
            QTest::qWait(200);
            nav.grab().save(ziel + u"/an_%1_%2.png"_s.arg(breite, name));
            // While the received archive is restored: how far that has got.
            bool gezeigt = false;
            // Kept so it can be removed after the second transfer. `gezeigt` limits it to one
            // picture, taken the first time anteil() is set and above 0.3; the 300 images of 100
            // KiB each written earlier (about 30 MB) let the restore report in steps.
            const auto beimEinspielen = QObject::connect(e, &SyncEmpfaenger::geaendert, &nav, [&] {
                if (!gezeigt && e->anteil() && *e->anteil() > 0.3) {
                    gezeigt = true;
                    nav.grab().save(ziel + u"/einspielen_%1_%2.png"_s.arg(breite, name));
                }
            });
            sendeSelbst(e);
            QObject::disconnect(beimEinspielen);
            QTest::qWait(200);
            // Shorter than the page: it scrolls, and the rows wrap in the narrower column.
            nav.resize(groesse.width(), 560);
            QTest::qWait(200);
            nav.grab().save(ziel + u"/an_kurz_%1_%2.png"_s.arg(breite, name));
            nav.resize(groesse);
            QTest::qWait(100);

            // While the page sends to itself and receives, before the restore fails.
            SyncLauf::setzeEinspielen([&nav, &ziel, breite, name](const QString &) {
                // This restore grabs the page while the transfer is under way and then throws, so
                // the picture after it shows the failed restore; it is reset with
                // setzeEinspielen({}) once the wait is over.
                nav.grab().save(ziel + u"/unterwegs_%1_%2.png"_s.arg(breite, name));
                throw Fehler(u"Keine gültige Sicherung: kein ZIP"_s);
            });
            seite->findChild<QLineEdit *>(u"ipAdresse"_s)->setText(u"127.0.0.1"_s);
            for (QAbstractButton *b : seite->findChildren<QAbstractButton *>())
                if (b->accessibleName() == u"An diese IP senden"_s)
                    b->click();
            QTest::qWait(300);
            // Only a visible dialog with a field named "pin" is filled with the receiver's PIN and
            // accepted, which lets the send go on.
            for (QDialog *d : nav.findChildren<QDialog *>())
                if (auto *pin = d->findChild<QLineEdit *>(u"pin"_s); pin && d->isVisible()) {
                    pin->setText(e->pin());
                    d->accept();
                }
            QTest::qWait(2000);
            SyncLauf::setzeEinspielen({});
            // A second click on the receive row, after the failed run, before the error picture.
            seite->findChild<SyncZeile *>(u"empfangAktiv"_s)->click();
            QTest::qWait(200);
            nav.grab().save(ziel + u"/fehler_%1_%2.png"_s.arg(breite, name));

            // The same button aimed at another address only to open the PIN dialog for its
            // picture. The dialog is looked for among nav's children and among top-level widgets,
            // so it is found whichever parent it has.
            for (QAbstractButton *b : seite->findChildren<QAbstractButton *>())
                if (b->accessibleName() == u"An diese IP senden"_s) {
                    seite->findChild<QLineEdit *>(u"ipAdresse"_s)->setText(u"192.168.178.30"_s);
                    b->click();
                }
            QTest::qWait(300);
            for (QDialog *d : nav.findChildren<QDialog *>())
                if (d->isVisible())
                    d->grab().save(ziel + u"/pin_%1_%2.png"_s.arg(breite, name));
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                    d->grab().save(ziel + u"/pin_%1_%2.png"_s.arg(breite, name));
            // Every dialog is rejected, so none stays open into the next pass.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->reject();
            for (QDialog *d : nav.findChildren<QDialog *>())
                d->reject();
            QTest::qWait(100);
        }
    }
    return 0;
}
