#pragma once
// Conversion between the standard time kept by loggers and data files and the
// local wall-clock time shown to the user. The zone is described by a yearly
// rule pair in the day-in-month form (n-th or last weekday of a month at a
// time of day) and two biases; UTC never enters the conversions.
#include "app/Datum.h"

#include <functional>

class Uhr;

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

class Zeitzone
{
public:
    using Quelle = std::function<ZeitzonenInfo()>;

    // `quelle` reads the zone (the system's by default); `uhr` gives "now".
    explicit Zeitzone(const Uhr *uhr = nullptr, Quelle quelle = {});

    // Reads the zone, sets Sommerzeitversatz and the rules of the present year.
    void ZeitzoneLesen();
    // Uses a given zone instead of reading one (tests, peers); like ZeitzoneLesen.
    void setzeInfo(const ZeitzonenInfo &info, Datum jetzt);
    const ZeitzonenInfo &info() const { return m_info; }

    // Sets SommerzeitBeginn and SommerzeitEnde for the year of t.
    void SommerzeitRegeln(Datum t);
    // Standard time to local wall-clock time, and back.
    Datum ZuOrtszeit(Datum t);
    Datum ZuNormalzeit(Datum t);

    // The moment a rule gives in a year (date part 0 when the rule names no day).
    static Datum Umstellungszeitpunkt(const Umstellungsregel &regel, int jahr);

    // Daylight-saving offset in force when the zone was last read, in days
    // (0 in winter, -1/24 in summer with the usual biases; 0 without daylight saving).
    double Sommerzeitversatz = 0;
    Datum SommerzeitBeginn = 0; // in local standard time
    Datum SommerzeitEnde = 0;   // in local daylight time

private:
    const Uhr *m_uhr;
    Quelle m_quelle;
    ZeitzonenInfo m_info;
};
