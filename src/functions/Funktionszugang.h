#pragma once
// The program's child windows as function windows reach them: what every
// child window reaches (Fensterzugang), and the other function windows'
// models themselves. The shell implements it; tests fake it.
#include "diagrams/Fensterzugang.h"
#include "functions/FunktionsFensterModell.h"

class Funktionszugang : public Fensterzugang
{
public:
    // The model of the function window in `slot`; nullptr for a closed slot.
    virtual FunktionsFensterModell *funktion(int slot) = 0;

    Kurvenquelle *kurvenquelle(int slot) final { return funktion(slot); }
};
