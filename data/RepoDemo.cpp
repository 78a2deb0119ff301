// Sample data for demo mode.

#include "Repo.h"

void Repo::_demoFuellen()
{
}
