#include "cli/Eins.h"
#include "cli/Zwei.h"
