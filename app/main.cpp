#include "Start.h"

int main(int argc, char *argv[])
{
    return starteAnwendung(argc, argv);
}
