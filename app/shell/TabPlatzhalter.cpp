/*
 * Gives the page an empty content widget below its app bar.
 */
#include "TabPlatzhalter.h"

TabPlatzhalter::TabPlatzhalter(const QString &titel, QWidget *parent) : Seite(titel, parent)
{
    setzeInhalt(new QWidget);
}
