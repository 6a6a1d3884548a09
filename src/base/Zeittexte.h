#pragma once
// Dates, times and durations as text and back. Functions that depend on the
// locale conventions or the language take the context; with no settings in
// it they use the defaults.
#include "zeit/Datum.h"

#include <QString>

struct Kontext;

// The date part of t in the locale's order and separator, four-digit year.
QString DatumText(const Kontext &ctx, Datum t);
QString DatumText(Datum t, int reihenfolge, const QString &trenner);
// The time of day of t as hours, minutes and seconds with the locale's separator.
QString UhrzeitText(const Kontext &ctx, Datum t);

// A locale's time format turned into one for a duration shown as a clock
// ("0:02:15"): without its time-zone and AM/PM fields, hours counted 0-23.
QString UhrformatAlsDauer(const QString &zeitformat);

// The fixed time stamp of stored settings: dd.mm.yyyy hh:mm:ss.
QString ZeitstempelText(Datum t);
// "0" and anything unreadable give the date 0.
Datum ZeitstempelLesen(const QString &text);

// Durations in words ("1 h 2 min 5 sec").
QString DauerText(const Kontext &ctx, qint32 sekunden);
QString ZeitraumText(const Kontext &ctx, double sekunden);
QString MinutenText(const Kontext &ctx, qint16 minuten);

// A typed duration ("1h 30min", "90 sec", "15 MIN") in seconds; -1 when invalid.
// A number may carry a fraction ("1.5 h" is 5400 s); the total goes to the
// nearest whole second, halves up.
qint32 ZyklusAusText(const QString &text);

// An ISO 8601 local date and time, as the command lines take it:
// "2025-01-31", "2025-01-31T08:30", "2025-01-31T08:30:15" (or a blank for
// the "T", seconds with up to three decimals). Every field must exist on the
// calendar and the clock; a zone or offset, a missing or partial time after
// the "T", or anything else gives false.
bool IsoOrtszeitLesen(const QString &text, Datum &wert);

// A date and/or time typed in the locale's form (the form DatumText and
// UhrzeitText write); a time alone gives a value below 1.
bool DatumZeitLesen(const Kontext &ctx, const QString &text, Datum &wert);
