/*
 * Converts between standard time and local wall-clock time. setzeInfo stores a rule pair, derives
 * the current offset and recomputes the year's switch-over moments. ZuOrtszeit and ZuNormalzeit
 * recompute those moments for the year of each converted time, so they overwrite SommerzeitBeginn
 * and SommerzeitEnde as a side effect.
 */
#include "app/Zeitzone.h"

#include "app/Uhr.h"
#include "platform/SystemZeitzone.h"

#include <QDate>

bool ZeitzonenInfo::hatSommerzeit() const
{
    // Months outside 1 to 12, including the unset value 0, count as no rule.
    auto monat = [](const Umstellungsregel &r) { return r.wMonth >= 1 && r.wMonth <= 12; };
    return monat(StandardDate) && monat(DaylightDate);
}

// An empty source falls back to reading the system zone.
Zeitzone::Zeitzone(const Uhr *uhr, Quelle quelle)
    : m_uhr(uhr), m_quelle(quelle ? std::move(quelle) : Quelle(&LeseSystemZeitzone))
{
}

void Zeitzone::ZeitzoneLesen()
{
    // Without a clock, "now" is taken directly from the system time.
    const Datum jetzt = m_uhr ? m_uhr->jetzt() : datum::aus(QDateTime::currentDateTime());
    setzeInfo(m_quelle(), jetzt);
}

void Zeitzone::setzeInfo(const ZeitzonenInfo &info, Datum jetzt)
{
    m_info = info;
    // Biases are in minutes, and dividing by 1440 gives days. For example, a DaylightBias of -60
    // gives -1/24.
    if (!m_info.hatSommerzeit())
        Sommerzeitversatz = 0;
    else if (m_info.stand == ZeitzonenInfo::Sommerzeit)
        Sommerzeitversatz = m_info.DaylightBias / 1440.0;
    else
        Sommerzeitversatz = m_info.StandardBias / 1440.0;
    SommerzeitRegeln(jetzt);
}

Datum Zeitzone::Umstellungszeitpunkt(const Umstellungsregel &r, int jahr)
{
    double tag = 0;
    if (r.wMonth >= 1 && r.wMonth <= 12 && r.wDayOfWeek >= 0 && r.wDayOfWeek <= 6) {
        const QDate erster(jahr, r.wMonth, 1);
        if (!erster.isValid()) {
        } else if (r.wDay >= 1 && r.wDay <= 4) {
            const int f = erster.dayOfWeek() % 7; // 0 = Sunday
            // If the 1st is a Wednesday (f = 3) and the rule asks for the 2nd Sunday, d = 0 - 3 +
            // 1 + 14 = 12, which gives the 12th.
            const int d = r.wDayOfWeek < f ? r.wDayOfWeek - f + 1 + 7 * r.wDay
                                           : r.wDayOfWeek - f + 1 + 7 * (r.wDay - 1);
            tag = datum::aus(erster.addDays(d - 1));
        } else if (r.wDay == 5) {
            const QDate letzter = erster.addMonths(1).addDays(-1);
            // If the last day is Tuesday the 31st and the rule asks for Sunday, zurueck = (2 - 0 +
            // 7) % 7 = 2, which gives the 29th.
            const int zurueck = ((letzter.dayOfWeek() % 7) - r.wDayOfWeek + 7) % 7;
            tag = datum::aus(letzter.addDays(-zurueck));
        }
    }
    // An invalid rule leaves tag at 0, so only the time-of-day fraction is returned.
    return tag + (r.wHour * 3600 + r.wMinute * 60 + r.wSecond) / datum::SekundenProTag;
}

void Zeitzone::SommerzeitRegeln(Datum t)
{
    const int jahr = datum::zuDatum(t).year();
    SommerzeitBeginn = Umstellungszeitpunkt(m_info.DaylightDate, jahr);
    SommerzeitEnde = Umstellungszeitpunkt(m_info.StandardDate, jahr);
}

// The windows below are the classic ones: around the two switch-overs the
// windows of the two directions differ by the overlap hour.
Datum Zeitzone::ZuOrtszeit(Datum t)
{
    if (!m_info.hatSommerzeit())
        return t;
    SommerzeitRegeln(t);
    const double s = m_info.StandardBias / 1440.0;
    const double d = m_info.DaylightBias / 1440.0;
    const Datum B = SommerzeitBeginn, E = SommerzeitEnde;
    // When B < E, summer is the span between the two moments, with each shifted by its bias.
    // Otherwise summer wraps across the new year. With d = -1/24, summer subtracts d and so adds
    // an hour.
    const bool sommer = B < E ? (B + s <= t && t <= E + d) : (t > B + s || t < E + d);
    return sommer ? t - d : t - s;
}

Datum Zeitzone::ZuNormalzeit(Datum t)
{
    if (!m_info.hatSommerzeit())
        return t;
    SommerzeitRegeln(t);
    const double s = m_info.StandardBias / 1440.0;
    const double d = m_info.DaylightBias / 1440.0;
    const Datum B = SommerzeitBeginn, E = SommerzeitEnde;
    // This is the inverse direction: in summer the daylight bias is added back, turning local time
    // into standard time.
    const bool sommer = B < E ? (B - s <= t && t <= E - d) : (t > B + s || t < E + d);
    return sommer ? t + d : t + s;
}
