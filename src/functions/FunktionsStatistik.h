#pragma once
// The series of a function document as the statistics take them (its
// statistics panel and its printed reports): names, units and decimals, the
// function's failure markers as error values, temperatures by unit.
#include "logger/Statistik.h"

class FunktionsFensterModell;

// The document must outlive the result (it points into its series).
statistik::Quelle FunktionsStatistik(const FunktionsFensterModell &f);
