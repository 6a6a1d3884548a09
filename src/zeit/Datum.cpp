/*
 * Converts between Datum, a day count from 1899-12-30 whose fraction is the time of day, and Qt's
 * date and time types, in both directions. Before the epoch the integer part counts back while the
 * fraction still counts forward, e.g. -1.25 is 1899-12-29 06:00. Conversion to Qt rejects values
 * that are not finite or too large.
 */
#include "zeit/Datum.h"

#include <cmath>

namespace {
const QDate Epoche(1899, 12, 30);
}

namespace datum {

Datum aus(const QDate &d, const QTime &t)
{
    const double tage = static_cast<double>(Epoche.daysTo(d));
    // An invalid time counts as midnight.
    const double anteil = t.isValid() ? t.msecsSinceStartOfDay() / 86400000.0 : 0.0;
    // Like the classic date type: before the epoch the fraction still counts forward.
    return tage >= 0 ? tage + anteil : tage - anteil;
}

Datum aus(const QDateTime &dt)
{
    return aus(dt.date(), dt.time());
}

QDateTime zuQDateTime(Datum d)
{
    // Anything not finite or beyond ±3,000,000 days maps to the epoch at midnight.
    if (!std::isfinite(d) || std::fabs(d) > 3.0e6)
        return QDateTime(Epoche, QTime(0, 0), Qt::UTC);
    double tage = std::trunc(d);
    double anteil = std::fabs(d - tage);
    qint64 ms = std::llround(anteil * 86400000.0);
    // Rounding can reach a whole day, e.g. 0.9999999999 rounds to 86400000 ms; that carries into
    // the next day away from the epoch with a time of 0.
    if (ms >= 86400000) {
        ms -= 86400000;
        tage += d >= 0 ? 1 : -1;
    }
    return QDateTime(Epoche.addDays(static_cast<qint64>(tage)), QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::UTC);
}

QDate zuDatum(Datum d) { return zuQDateTime(d).date(); }
QTime zuZeit(Datum d) { return zuQDateTime(d).time(); }

} // namespace datum
