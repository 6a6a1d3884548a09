/*
 * Keeps the date library's zone rules in a ZeitzonenInfo and forwards conversions and transition
 * lookups to the zeit functions; the factories fill the rules from a Qt zone or with fixed Central
 * European values.
 */
#include "plotvane/Zeitzone.h"

#include <QDate>

namespace plotvane {

Zeitzone Zeitzone::ausZone(const QTimeZone &zone, int jahr)
{
    Zeitzone z;
    // The zone's rules are read at noon UTC on 1 July of the given year.
    z.info = zeit::ZeitzoneAus(zone, QDateTime(QDate(jahr, 7, 1), QTime(12, 0), Qt::UTC));
    return z;
}

Zeitzone Zeitzone::ausSystem(int jahr)
{
    return ausZone(QTimeZone::systemTimeZone(), jahr);
}

Zeitzone Zeitzone::mitteleuropa()
{
    Zeitzone z;
    // In this rule form wDay 5 picks the last matching weekday of the month; fields not set here
    // keep their defaults.
    z.info.DaylightDate.wMonth = 3;
    z.info.DaylightDate.wDay = 5;
    z.info.DaylightDate.wHour = 2;
    z.info.StandardDate.wMonth = 10;
    z.info.StandardDate.wDay = 5;
    z.info.StandardDate.wHour = 3;
    z.info.Bias = -60;
    z.info.DaylightBias = -60;
    return z;
}

double Zeitzone::Umstellungszeitpunkt(const Umstellungsregel &regel, int jahr)
{
    return zeit::Umstellungszeitpunkt(regel, jahr);
}

double Zeitzone::ZuOrtszeit(double t) const
{
    return zeit::ZuOrtszeit(info, t);
}

double Zeitzone::ZuNormalzeit(double t) const
{
    return zeit::ZuNormalzeit(info, t);
}

bool Zeitzone::hatSommerzeit() const
{
    return info.hatSommerzeit();
}

} // namespace plotvane
