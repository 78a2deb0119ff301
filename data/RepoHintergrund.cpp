// Reads off the UI thread: each runs in a worker of the store on a read-only connection of its own to the
// file the store has open, for as long as the read takes.

#include "Repo.h"

#include "Fehler.h"
#include "Namensfolge.h"
#include "Sql.h"

#include <QSqlError>
#include <QThread>
#include <atomic>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The connection of the read the calling worker runs now.
QString &leserName()
{
    thread_local QString name;
    return name;
}

} // namespace

bool Repo::aufEigenemThread() const
{
    return QThread::currentThread() == thread();
}

QSqlDatabase Repo::_leser()
{
    if (leserName().isEmpty())
        throw Fehler(u"Die Datenbank ist nicht geöffnet."_s);
    return QSqlDatabase::database(leserName(), false);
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
    static std::atomic<int> zaehler{0};
    const QString name = u"korvi_leser_%1"_s.arg(++zaehler);
    ::sqlite3 *handle = nullptr;
    const auto schliesse = [&] {
        {
            QMutexLocker sperre(&m_leserSperre);
            m_leserLaufend.remove(handle);
        }
        leserName().clear();
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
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
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
            db.setDatabaseName(m_leserPfad);
            db.setConnectOptions(u"QSQLITE_OPEN_READONLY"_s);
            if (!db.open())
                throw Sql::fehler(db.lastError());
            handle = Sql::handle(db);
            // The store's queries order names this way on every connection.
            Namensfolge::richteEin(handle);
            m_leserLaufend.insert(handle);
        } catch (...) {
            sperre.unlock();
            schliesse();
            throw;
        }
    }
    leserName() = name;
    try {
        lesen();
    } catch (...) {
        schliesse();
        throw;
    }
    schliesse();
}
