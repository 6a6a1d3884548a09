#pragma once
// Daylight saving as yearly rules in the day-in-month form (n-th or last
// weekday of a month at a time of day) and two biases, the conversions
// between the standard time that loggers and files keep and the local
// wall-clock time shown to the user, and the rules of a real zone. UTC never
// enters the conversions.
#include "zeit/Datum.h"

#include <QDateTime>
#include <QTimeZone>

// One yearly switch-over rule. wDay 1..4: the wDay-th weekday wDayOfWeek
// (0 = Sunday) of month wMonth; 5: the last one. wMonth 0: no rule.
struct Umstellungsregel
{
    int wYear = 0;
    int wMonth = 0;
    int wDayOfWeek = 0;
    int wDay = 0;
    int wHour = 0;
    int wMinute = 0;
    int wSecond = 0;
    int wMilliseconds = 0;
};

struct ZeitzonenInfo
{
    enum Stand { Unbekannt = 0, Normalzeit = 1, Sommerzeit = 2 };

    int Bias = 0;                  // minutes, UTC = local + Bias (not used by the conversions)
    Umstellungsregel StandardDate; // end of daylight time (local daylight time)
    int StandardBias = 0;          // minutes
    Umstellungsregel DaylightDate; // beginning of daylight time (local standard time)
    int DaylightBias = 0;          // minutes, usually -60
    Stand stand = Unbekannt;       // which of the two is in force at the moment of reading

    // Both rules describe a month: the zone observes daylight saving time.
    bool hatSommerzeit() const;
};

namespace zeit {

// The moment a rule gives in a year (date part 0 when the rule names no day).
Datum Umstellungszeitpunkt(const Umstellungsregel &regel, int jahr);

// Standard time to local wall-clock time, and back, by the rules of `info`
// for the year of t. A zone without daylight saving, a value that is no
// calendar date (infinite, gap markers) pass unchanged.
Datum ZuOrtszeit(const ZeitzonenInfo &info, Datum t);
Datum ZuNormalzeit(const ZeitzonenInfo &info, Datum t);

// The rules of `zone` in the year of `jetzt`: its two switch-overs of that
// year, each written as "n-th (or last) weekday of the month at hh:mm:ss" in
// the local clock that runs before the switch. Forward and back are told
// apart by the direction of the offset change, not by the zone's own daylight
// flag (the zone database calls Irish winter time the daylight time). A zone
// without switch-overs in that year gets no rules (wMonth 0) and biases 0.
ZeitzonenInfo ZeitzoneAus(const QTimeZone &zone, const QDateTime &jetzt);

// The rules of the zone the system runs in, for the present year.
ZeitzonenInfo SystemZeitzone();

} // namespace zeit
