#include "plotvane/Zeitzone.h"

#include "plotvane/Datumswert.h"

#include <QDate>
#include <QTimeZone>

#include <cmath>

namespace plotvane {

namespace {
int jahrVon(double t)
{
    return pvdatum::zuDatum(t).year();
}

// Yearly rule from one transition moment (given in the local time the rule
// is expressed in).
Zeitzone::Regel regelAus(const QDateTime &lokal)
{
    Zeitzone::Regel r;
    const QDate d = lokal.date();
    r.monat = d.month();
    r.wochentag = d.dayOfWeek() % 7;
    r.tag = d.day() + 7 > d.daysInMonth() ? 5 : (d.day() - 1) / 7 + 1;
    r.stunde = lokal.time().hour();
    r.minute = lokal.time().minute();
    r.sekunde = lokal.time().second();
    return r;
}
} // namespace

Zeitzone Zeitzone::ausSystem(int jahr)
{
    Zeitzone z;
    const QTimeZone tz = QTimeZone::systemTimeZone();
    if (!tz.isValid() || !tz.hasDaylightTime())
        return z;
    const QDateTime von(QDate(jahr, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime bis(QDate(jahr + 1, 1, 1), QTime(0, 0), Qt::UTC);
    const auto uebergaenge = tz.transitions(von, bis);
    int sommerOffset = 0;
    for (const auto &u : uebergaenge)
        if (u.daylightTimeOffset > 0 && sommerOffset == 0)
            sommerOffset = u.daylightTimeOffset;
    if (sommerOffset == 0)
        return z;
    z.sommerBias = -sommerOffset / 60;
    bool beginn = false, ende = false;
    for (const auto &u : uebergaenge) {
        const int std = u.standardTimeOffset;
        if (u.daylightTimeOffset > 0 && !beginn) {
            // start of daylight time, as local standard time
            z.sommerDatum = regelAus(u.atUtc.addSecs(std).toTimeSpec(Qt::UTC));
            beginn = true;
        } else if (u.daylightTimeOffset == 0 && !ende) {
            // end of daylight time, as local daylight time
            z.standardDatum = regelAus(u.atUtc.addSecs(std + sommerOffset).toTimeSpec(Qt::UTC));
            ende = true;
        }
    }
    if (!beginn || !ende)
        return Zeitzone();
    return z;
}

Zeitzone Zeitzone::mitteleuropa()
{
    Zeitzone z;
    z.sommerDatum = {3, 0, 5, 2, 0, 0};
    z.standardDatum = {10, 0, 5, 3, 0, 0};
    z.standardBias = 0;
    z.sommerBias = -60;
    return z;
}

double Zeitzone::Umstellungszeitpunkt(const Regel &regel, int jahr)
{
    double datum = 0;
    if (regel.monat >= 1 && regel.monat <= 12 && jahr >= 100 && jahr <= 9999) {
        if (regel.tag >= 1 && regel.tag <= 4) {
            const QDate erster(jahr, regel.monat, 1);
            const int f = erster.dayOfWeek() % 7;
            int tag;
            if (regel.wochentag < f)
                tag = regel.wochentag - f + 1 + 7 * regel.tag;
            else
                tag = regel.wochentag - f + 1 + 7 * (regel.tag - 1);
            datum = pvdatum::ausDatum(QDate(jahr, regel.monat, 1)) + (tag - 1);
        } else if (regel.tag == 5) {
            const QDate letzter = QDate(jahr, regel.monat, 1).addMonths(1).addDays(-1);
            const int zurueck = ((letzter.dayOfWeek() % 7 - regel.wochentag) % 7 + 7) % 7;
            datum = pvdatum::ausDatum(letzter) - zurueck;
        }
    }
    return datum + (regel.stunde * 3600.0 + regel.minute * 60.0 + regel.sekunde) / 86400.0;
}

double Zeitzone::ZuOrtszeit(double t) const
{
    if (!std::isfinite(t) || std::fabs(t) > 2.9e6 || !hatSommerzeit())
        return t - standardBias / 1440.0;
    const int jahr = jahrVon(t);
    const double b = SommerzeitBeginn(jahr), e = SommerzeitEnde(jahr);
    const double s = standardBias / 1440.0, d = sommerBias / 1440.0;
    const bool sommer = b < e ? (b + s <= t && t <= e + d) : (t > b + s || t < e + d);
    return sommer ? t - d : t - s;
}

double Zeitzone::ZuNormalzeit(double t) const
{
    if (!std::isfinite(t) || std::fabs(t) > 2.9e6 || !hatSommerzeit())
        return t + standardBias / 1440.0;
    const int jahr = jahrVon(t);
    const double b = SommerzeitBeginn(jahr), e = SommerzeitEnde(jahr);
    const double s = standardBias / 1440.0, d = sommerBias / 1440.0;
    const bool sommer = b < e ? (b - s <= t && t <= e - d) : (t > b + s || t < e + d);
    return sommer ? t + d : t + s;
}

} // namespace plotvane
