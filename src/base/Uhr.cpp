/*
 * The system clock takes wall-clock time from Qt's local time and ticks from one process-wide
 * monotonic timer; Warte spins on whichever clock it is given.
 */
#include "base/Uhr.h"

#include <QDateTime>
#include <QElapsedTimer>

namespace {
QElapsedTimer &monoton()
{
    // Started once on first use, so every SystemUhr counts ticks from the same origin.
    static QElapsedTimer t = [] { QElapsedTimer e; e.start(); return e; }();
    return t;
}
}

SystemUhr::SystemUhr() : m_start(monoton().elapsed()) {}

Datum SystemUhr::jetzt() const
{
    return datum::aus(QDateTime::currentDateTime());
}

qint64 SystemUhr::tickMs() const
{
    return monoton().elapsed();
}

void Warte(const Uhr &uhr, float sekunden)
{
    // Zero, negative and NaN durations return at once.
    if (!(sekunden > 0))
        return;
    const qint64 start = uhr.tickMs();
    const double dauer = static_cast<double>(sekunden) * 1000.0;
    while (static_cast<double>(uhr.tickMs() - start) < dauer) {
    }
}
