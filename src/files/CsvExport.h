#pragma once
// The CSV file for programs (pandas, R, a database import), beside the
// report-like delimited text: UTF-8 without a byte-order mark, RFC 4180
// (comma, CR LF, a field quoted only when it holds a comma, a quote or a line
// break, quotes doubled), one header row. Columns: `time` (local time in ISO
// 8601 with its UTC offset, "2024-03-05T14:07:09+01:00"), then per series its
// name and unit ("Cold store [°C]"), and right after it "<name> status" when
// the series holds any error value. A value is written as the shortest text
// that reads back as the same double, with a point; an error value leaves the
// value cell empty and puts its text into the status column.
//
// Written through a temporary file and a rename in one buffered stream.
#include "files/DateiExport.h"

DateiFehler CsvSchreiben(Kontext &ctx, const QString &pfad, const ExportQuelle &quelle,
                         const datendatei::Fortschritt &fortschritt = {});

namespace csvtext {

// A field as RFC 4180 wants it.
QByteArray feld(const QString &text);
// The UTC offset in minutes of local time `ort` that belongs to standard
// time `t` (zone bias plus the daylight-saving shift that was applied).
int versatzMinuten(int bias, Datum t, Datum ort);
// "YYYY-MM-DDTHH:MM:SS+HH:MM" into p; returns the end.
char *isoMitVersatz(char *p, Datum ort, int versatzMinuten);

} // namespace csvtext
