#pragma once
// Conversion between the standard time kept by loggers and data files and the
// local wall-clock time shown to the user. The zone is described by a yearly
// rule pair in the day-in-month form (n-th or last weekday of a month at a
// time of day) and two biases; UTC never enters the conversions.
#include "zeit/Zeitregeln.h"

#include <functional>

class Uhr;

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
