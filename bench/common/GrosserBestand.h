#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A store of the size a firm reaches after years of use, for the benchmark programs. The rows go in through
// a connection of the filler's own, all in one transaction, so filling takes seconds, not minutes.
// A further table joins with a count here and a step of its own in fuelle, after the rows it refers to.
namespace GrosserBestand {

struct Groesse
{
    int kunden = 500;
    int baustellen = 2000;
    int teile = 20000;
    int mitarbeiter = 50;
    int buchungen = 200000;
    int stunden = 50000;
    int berichte = 10000;
    int angebote = 5000;
    int angebotPosten = 20000;
    int ausgaben = 20000;
    int termine = 5000;
    int abnahmen = 2000;
};

// Every count times the factor: the store of a firm that many times the size. Only the generated parts
// grow; the standard catalogue the store starts with stays as it is.
Groesse mal(int faktor);

// The factors named on a benchmark's command line ("1 4 16"), each a size to run in turn; 1 when none is
// named. Anything else ends the program with a note on the usage.
QList<int> faktoren(const QStringList &argumente);

// Fills the database file the store has open (Repo::i() after init). The same sizes give the same rows.
void fuelle(const QString &dbDatei, const Groesse &groesse = {});

} // namespace GrosserBestand
