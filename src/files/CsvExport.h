#pragma once
// The CSV file for programs (pandas, R, a database import), beside the
// report-like delimited text: UTF-8 without a byte-order mark, RFC 4180
// (comma, CR LF, a field quoted only when it holds a comma, a quote or a line
// break, quotes doubled), one header row. Columns: `time` (local time in ISO
// 8601 with its UTC offset, "2024-03-05T14:07:09+01:00"), then per series its
// name and unit ("Cold store [°C]"), and right after it "<name> status" when
// the series holds any error value. A value is written as a text that reads
// back as the same double, with a point (see zahl below); an error value
// leaves the value cell empty and puts its text into the status column.
//
// Written through a temporary file and a rename in one buffered stream.
#include "files/DateiExport.h"

class Zeitzone;

DateiFehler CsvSchreiben(Kontext &ctx, const QString &pfad, const ExportQuelle &quelle,
                         const datendatei::Fortschritt &fortschritt = {});

namespace csvtext {

// A field as RFC 4180 wants it.
QByteArray feld(const QString &text);
// "YYYY-MM-DDTHH:MM:SS+HH:MM" into p; returns the end.
char *isoMitVersatz(char *p, Datum ort, int versatzMinuten);
// A number that reads back as the same double, into p (at least 32 bytes):
// plain with up to eight decimals when the value is one of those (the
// fewest decimals, no trailing zeros), else the shortest form std::to_chars
// gives. Returns the end.
char *zahl(char *p, double x);

// Local time and UTC offset of standard times that come in order: the
// offset holds for whole hours (a switch of daylight saving falls on one),
// so the zone's rules are asked twice an hour of data instead of once a record.
class Ortszeiten
{
public:
    explicit Ortszeiten(Zeitzone *zone);
    // The local time of standard time t; its UTC offset in minutes into `versatz`.
    Datum ortszeit(Datum t, int &versatz);

private:
    Zeitzone *m_zone;
    int m_bias = 0;
    double m_stunde = -1.0e300;   // the hour (t * 24, cut) the values below belong to
    int m_minuten = 0;            // local time minus standard time, in minutes
    bool m_ganzeStunde = false;   // the same over the whole hour
};

} // namespace csvtext
