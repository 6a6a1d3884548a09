#pragma once
// How a logger window writes dates and values into its tables.
#include "zeit/Datum.h"

#include <QString>

struct Kontext;

namespace loggertext {

// Short date, ", " and the time with seconds ("24.12.2025, 18:30:05").
QString DatumZeitLang(const Kontext &ctx, Datum t);
// Short date, ", " and hours and minutes.
QString DatumZeitKurz(const Kontext &ctx, Datum t);
// A value with `dp` decimals (1..8; any other count none) and the locale's
// decimal separator: the display format P_DezimalFormat of a channel.
QString Wert(const Kontext &ctx, double wert, int dp);
// The display range of a channel: min "..." max with its decimals, and the unit.
QString AnzeigeBereich(const Kontext &ctx, double min, double max, int dp, const QString &einheit);
// The record number, or a recording's number, as at least two digits.
QString ZweiStellen(qint64 n);

} // namespace loggertext
