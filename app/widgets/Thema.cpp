#include "Thema.h"
