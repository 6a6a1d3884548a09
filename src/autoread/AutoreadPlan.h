#pragma once
// The schedule of a job as a series of nominal due times: every day, every
// week on one weekday, or every month on one day, each at the job's time of
// day. A monthly day that a month does not have rolls over into the next
// month as a date serial does (day 31 of February is 2 or 3 March). The most
// recent due time is the last nominal one not after a moment; the next due
// time of a logger is the first nominal one after its last run, so a late or
// failed run never moves the schedule.
//
// Times are local wall-clock dates; the arithmetic runs in whole seconds so
// that a stored time read back compares equal to the computed one.
#include "zeit/Datum.h"

#include <Qt>

struct AutoreadAuftrag;

struct AutoreadPlan
{
    int zyklus = 2;                       // AutoreadAuftrag::Zyklusart
    int zyklusTag = 0;
    Datum zyklusZeit = 0;
    Qt::DayOfWeek ersterWochentag = Qt::Monday;   // the locale's first day of the week

    static AutoreadPlan von(const AutoreadAuftrag &auftrag, Qt::DayOfWeek ersterWochentag);

    // The last nominal due time not after `jetzt`.
    Datum LetzteFaelligkeit(Datum jetzt) const;
    // The first nominal due time after `letzter`.
    Datum NaechsteFaelligkeit(Datum letzter) const;

    // Weekday index of a date counted from the first day of the week (0..6).
    static int wochentagIndex(Datum tag, Qt::DayOfWeek ersterWochentag);
};
