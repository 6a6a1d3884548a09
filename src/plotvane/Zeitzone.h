#pragma once
#include "plotvane/PlotvaneExport.h"

#include "zeit/Zeitregeln.h"

#include <QTimeZone>

namespace plotvane {

// The zone the diagram converts with: standard time as data sources keep it
// to the local wall-clock time shown to the user, and back. The rules and the
// conversions are those of the date library the program uses too, so the
// diagram shows the same local times as the program's windows.
class PLOTVANE_EXPORT Zeitzone
{
public:
    ZeitzonenInfo info;   // no rules: no daylight saving

    // The rules of this machine's zone, or of `zone`, for the year `jahr`
    // (none when the zone has no daylight saving that year).
    static Zeitzone ausSystem(int jahr);
    static Zeitzone ausZone(const QTimeZone &zone, int jahr);
    // Central European rules (last Sunday of March 02:00 to last Sunday of
    // October 03:00, one hour).
    static Zeitzone mitteleuropa();

    // The moment a rule gives in a year (date value; date part 0 for a rule
    // that the day-in-month form does not describe).
    static double Umstellungszeitpunkt(const Umstellungsregel &regel, int jahr);
    double SommerzeitBeginn(int jahr) const { return Umstellungszeitpunkt(info.DaylightDate, jahr); }
    double SommerzeitEnde(int jahr) const { return Umstellungszeitpunkt(info.StandardDate, jahr); }

    // Standard time to local wall-clock time and back.
    double ZuOrtszeit(double t) const;
    double ZuNormalzeit(double t) const;

    bool hatSommerzeit() const;
};

} // namespace plotvane
