#pragma once
// Date values: days since 30 December 1899 as a double, the fraction being the
// time of day. They are naive wall-clock values (no time zone attached); which
// clock a value belongs to (standard time or local display time) is the
// caller's business, see Zeitzone.
#include <QDateTime>

using Datum = double;

namespace datum {

inline constexpr Datum Null = 0.0;
inline constexpr double SekundenProTag = 86400.0;
inline constexpr double Sekunde = 1.0 / 86400.0;

// QDateTime (its date and time fields taken as they stand) to a date value.
Datum aus(const QDateTime &dt);
Datum aus(const QDate &d, const QTime &t = QTime(0, 0));
// A date value to a QDateTime with Qt::UTC as a neutral time base (no conversion).
// Rounded to the nearest millisecond.
QDateTime zuQDateTime(Datum d);
QDate zuDatum(Datum d);
QTime zuZeit(Datum d);

inline Datum plusSekunden(Datum d, double s) { return d + s / SekundenProTag; }

} // namespace datum
