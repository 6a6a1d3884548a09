#pragma once
// The system's time zone as a yearly rule pair in the day-in-month form.
#include "app/Zeitzone.h"

#include <QDateTime>
#include <QTimeZone>

// The zone the system runs in, its rules taken from the present year.
ZeitzonenInfo LeseSystemZeitzone();

// The rules of `zone` in the year of `jetzt`: its two switch-overs of that
// year, each written as "n-th (or last) weekday of the month at hh:mm:ss" in
// the local clock that runs before the switch. A zone without switch-overs in
// that year gets no rules (wMonth 0) and biases 0.
ZeitzonenInfo ZeitzoneAus(const QTimeZone &zone, const QDateTime &jetzt);
