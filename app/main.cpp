/*
 * Hands the start of the application to Plattform::hauptprogramm and returns its exit code.
 */
#include "Plattform.h"
#include "Start.h"

int main(int argc, char *argv[])
{
    return Plattform::hauptprogramm([&] { return starteAnwendung(argc, argv); });
}
