/*
 * Opens a SQLite connection that Qt registers under a name no other object of this class shares,
 * and removes that registration again when the object goes.
 */
#include "EigeneVerbindung.h"

#include "Fehler.h"
#include "Sql.h"

#include <QSqlError>
#include <atomic>
#include <optional>

using namespace Qt::Literals::StringLiterals;

EigeneVerbindung::EigeneVerbindung(const QString &pfad, Art art, int wartenMs)
{
    static std::atomic<int> zaehler = 0;
    m_name = u"korvi_eigen_%1"_s.arg(++zaehler);
    std::optional<Fehler> fehler;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
        db.setDatabaseName(pfad);
        QString optionen = u"QSQLITE_BUSY_TIMEOUT=%1"_s.arg(wartenMs);
        if (art == Art::Lesen)
            optionen += u";QSQLITE_OPEN_READONLY"_s;
        db.setConnectOptions(optionen);
        if (!db.open())
            fehler = Sql::fehler(db.lastError());
    }
    // The handle from the block above is already released here, so the registration is removed
    // while unused; a failed open leaves no named connection behind.
    if (fehler) {
        QSqlDatabase::removeDatabase(m_name);
        throw *fehler;
    }
}

EigeneVerbindung::~EigeneVerbindung()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}
