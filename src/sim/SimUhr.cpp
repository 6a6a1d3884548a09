/*
 * Supplies the real clock. jetzt turns UTC milliseconds since 1899-12-30 into days and adds the
 * zone's standard offset, so daylight saving never shifts it; warte sleeps.
 */
#include "sim/SimUhr.h"

#include <QDateTime>
#include <QTimeZone>

#include <chrono>
#include <cmath>
#include <thread>

namespace sim {

double EchteUhr::jetzt() const
{
    static const QDateTime epoche(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    const QDateTime utc = QDateTime::currentDateTimeUtc();
    const int normal = QTimeZone::systemTimeZone().standardTimeOffset(utc);
    return double(epoche.msecsTo(utc)) / 86400000.0 + normal / 86400.0;
}

void EchteUhr::warte(double ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(std::llround(ms * 1000.0)));
}

} // namespace sim
