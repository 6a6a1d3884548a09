#include "support/TestUhr.h"
