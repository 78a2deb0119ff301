#pragma once

#include <QSqlDatabase>
#include <QString>

// A connection of its own to a database file beside the store's, on the thread that makes it; closed and
// given up with the object. Throws Fehler when the file does not open.
class EigeneVerbindung
{
public:
    enum class Art { Lesen, Schreiben };

    // wartenMs: how long a statement waits for another program's lock before it fails.
    EigeneVerbindung(const QString &pfad, Art art, int wartenMs = 5000);
    EigeneVerbindung(const EigeneVerbindung &) = delete;
    EigeneVerbindung &operator=(const EigeneVerbindung &) = delete;
    ~EigeneVerbindung();

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};
