#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;

// What the engine builds from a database's schema. SQLite runs the CREATE statement of each row of its schema
// table and takes the kind and the name of the object from the statement, whatever the row's type column
// says: so every object is read here from its statement, word by word as the engine's tokenizer splits it.
// Two statements are the same object when their words are: spacing and comments do not count, nor the letter
// case of the keywords; names and every other word count exactly.
namespace SchemaAbgleich {

enum class Art { Tabelle, VirtuelleTabelle, Index, Trigger, Sicht, Unbekannt };

struct Objekt
{
    Art art = Art::Unbekannt;
    // As the statement names it, without quotes; the schema table's name for a statement that names none.
    QString name;
    QStringList woerter;
};

// The object a CREATE statement makes.
Objekt deute(const QString &sql, const QString &nameImSchema);

// Every object that has a statement of its own, in the schema's order (the indexes that a table's UNIQUE and
// PRIMARY KEY make have none: they are part of the table's statement). Throws Fehler.
QList<Objekt> objekte(const QSqlDatabase &db);

} // namespace SchemaAbgleich
