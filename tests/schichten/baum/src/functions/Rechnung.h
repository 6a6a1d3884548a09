#pragma once
#include "diagrams/Ansicht.h"
