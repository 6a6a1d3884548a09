#include "cli/Zwei.h"
#include "cli/Eins.h"
