#pragma once
#include "plotvane/PlotvaneExport.h"

namespace plotvane {

// Plotvane's own daylight-saving conversion between the standard time that
// data sources keep and the local wall-clock time shown to the user. The
// rules are yearly rules in the day-in-month form (n-th weekday of a month at
// a time of day); biases are minutes. Nothing here touches UTC.
class PLOTVANE_EXPORT Zeitzone
{
public:
    struct Regel {
        int monat = 0;       // 1..12; 0 = no rule
        int wochentag = 0;   // 0 = Sunday .. 6 = Saturday
        int tag = 0;         // 1..4 = n-th weekday, 5 = last one
        int stunde = 0, minute = 0, sekunde = 0;
    };

    Regel standardDatum;    // end of daylight time, in local daylight time
    Regel sommerDatum;      // start of daylight time, in local standard time
    int standardBias = 0;   // minutes
    int sommerBias = 0;     // minutes, usually -60

    // The rules of this machine's zone for the year of `jahr` (none when the
    // zone has no daylight saving).
    static Zeitzone ausSystem(int jahr);
    // Central European rules (last Sunday of March 02:00 to last Sunday of
    // October 03:00, one hour).
    static Zeitzone mitteleuropa();

    // The moment a rule gives in a year (date value; date part 0 for a rule
    // that the day-in-month form does not describe).
    static double Umstellungszeitpunkt(const Regel &regel, int jahr);
    double SommerzeitBeginn(int jahr) const { return Umstellungszeitpunkt(sommerDatum, jahr); }
    double SommerzeitEnde(int jahr) const { return Umstellungszeitpunkt(standardDatum, jahr); }

    // Standard time to local wall-clock time and back.
    double ZuOrtszeit(double t) const;
    double ZuNormalzeit(double t) const;

    bool hatSommerzeit() const { return sommerDatum.monat != 0 && standardDatum.monat != 0; }
};

} // namespace plotvane
