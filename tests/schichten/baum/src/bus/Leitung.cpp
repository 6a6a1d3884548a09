#include "logger/Fenster.h"
