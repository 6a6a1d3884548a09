#pragma once
#include "texts/TextTabelle.h"

// The program's own text table (entries 2..999 per language and the language
// names 0, 1, 2 and 4).
const TextTabelle &ProgrammTexte();
