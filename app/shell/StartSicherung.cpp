/*
 * Runs the store's automatic backup while a progress listener watches it. The listener creates the
 * small window only on the first report that arrives once `ab` has passed, then updates it on each
 * later report. The listener is cleared after the backup, and the window closes when the function
 * returns and its owner goes away.
 */
#include "StartSicherung.h"

#include "BackupFortschritt.h"
#include "Repo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

class SicherungsFenster : public QWidget
{
public:
    SicherungsFenster() : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    {
        setObjectName(u"Startsicherung"_s);
        setWindowTitle(QApplication::applicationDisplayName());
        auto *spalte = new QVBoxLayout(this);
        spalte->setContentsMargins(24, 20, 24, 20);
        spalte->setSpacing(12);
        auto *text = new QLabel(u"Sicherung wird erstellt …"_s);
        text->setTextFormat(Qt::PlainText);
        spalte->addWidget(text);
        m_balken = new QProgressBar;
        m_balken->setRange(0, 100);
        m_balken->setAccessibleName(u"Fortschritt der Sicherung"_s);
        spalte->addWidget(m_balken);
        setFixedWidth(340);
    }

    // Fraction 0–1 to percent: 0.456 shows 46.
    void zeige(double anteil) { m_balken->setValue(qRound(anteil * 100)); }

private:
    QProgressBar *m_balken;
};

} // namespace

bool sichereBeimStart(std::chrono::milliseconds ab)
{
    QElapsedTimer uhr;
    uhr.start();
    std::unique_ptr<SicherungsFenster> fenster;
    BackupFortschritt::setzeHoerer([&](double anteil) {
        // Reports before the threshold are dropped, so a backup that sends no report after it
        // never shows the window.
        if (!fenster && uhr.elapsed() >= ab.count()) {
            fenster = std::make_unique<SicherungsFenster>();
            fenster->show();
        }
        if (!fenster)
            return;
        fenster->zeige(anteil);
        // Only painting: there is nothing yet that input could reach.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    Repo::i().autoBackup();
    // Cleared before returning, because the listener refers to this function's locals `uhr` and
    // `fenster`.
    BackupFortschritt::setzeHoerer({});
    return fenster != nullptr;
}
