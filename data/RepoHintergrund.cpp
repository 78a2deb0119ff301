// Reads off the UI thread: each runs in a worker of the store on a read-only connection of its own to the
// file the store has open, for as long as the read takes.

#include "Repo.h"

#include "EigeneVerbindung.h"
#include "Fehler.h"
#include "Namensfolge.h"
#include "Sql.h"

#include <QThread>
#include <optional>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The connection of the read the calling worker runs now.
const EigeneVerbindung *&leser()
{
    thread_local const EigeneVerbindung *verbindung = nullptr;
    return verbindung;
}

} // namespace

bool Repo::aufEigenemThread() const
{
    return QThread::currentThread() == thread();
}

QSqlDatabase Repo::_leser()
{
    if (!leser())
        throw Fehler(u"Die Datenbank ist nicht geöffnet."_s);
    return leser()->db();
}

void Repo::_oeffneLeser(const QString &pfad)
{
    QMutexLocker sperre(&m_leserSperre);
    m_leserPfad = pfad;
}

void Repo::_schliesseLeser()
{
    QMutexLocker sperre(&m_leserSperre);
    m_leserPfad.clear();
    // A read stopped this way fails; the views read again once the store has opened anew.
    for (::sqlite3 *db : std::as_const(m_leserLaufend))
        sqlite3_interrupt(db);
    while (m_leserOffen > 0)
        m_leserZu.wait(&m_leserSperre);
}

void Repo::_starteImHintergrund(std::function<void()> aufgabe, bool vorrang)
{
    // Two at a time: the reads of the screens on view first, the others behind them, and cores left
    // for the rest of the program.
    if (m_leserPool.maxThreadCount() != 2)
        m_leserPool.setMaxThreadCount(2);
    m_leserPool.start(std::move(aufgabe), vorrang ? 1 : 0);
}

void Repo::_mitLeser(const std::function<void()> &lesen)
{
    std::optional<EigeneVerbindung> verbindung;
    ::sqlite3 *handle = nullptr;
    const auto schliesse = [&] {
        {
            QMutexLocker sperre(&m_leserSperre);
            m_leserLaufend.remove(handle);
        }
        leser() = nullptr;
        verbindung.reset();
        QMutexLocker sperre(&m_leserSperre);
        --m_leserOffen;
        m_leserZu.wakeAll();
    };
    {
        QMutexLocker sperre(&m_leserSperre);
        ++m_leserOffen;
        try {
            if (m_leserPfad.isEmpty())
                throw Fehler(u"Die Datenbank ist nicht geöffnet."_s);
            verbindung.emplace(m_leserPfad, EigeneVerbindung::Art::Lesen);
            handle = Sql::handle(verbindung->db());
            // The store's queries order names this way on every connection.
            Namensfolge::richteEin(handle);
            m_leserLaufend.insert(handle);
        } catch (...) {
            sperre.unlock();
            schliesse();
            throw;
        }
    }
    leser() = &*verbindung;
    try {
        lesen();
    } catch (...) {
        schliesse();
        throw;
    }
    schliesse();
}
