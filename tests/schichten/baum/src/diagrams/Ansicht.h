#pragma once
#include "functions/Rechnung.h"
