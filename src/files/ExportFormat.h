#pragma once
// The form of a delimited-text export, from the five export settings: the
// column divider, the decimal character, the line end and one of three forms
// of the time, with the locale's date order and separators for the text form.
// The writers below format into a character buffer with integer arithmetic,
// never through a locale-aware stream.
#include "zeit/Datum.h"

#include <QByteArray>
#include <QString>

class Einstellungen;

struct ExportFormat
{
    enum class Datumsform { Text, Iso, Zahl };

    char trenner = ';';
    char dezimal = ',';
    QByteArray zeilenende = "\r\n";
    Datumsform datum = Datumsform::Text;
    int datumsReihenfolge = 1;          // 0 month-day-year, 1 day-month-year, 2 year-month-day
    QByteArray datumsTrenner = ".";
    QByteArray zeitTrenner = ":";

    // From the settings: ColumnDivider, DecimalPoint, EndOfLine, DateFormat,
    // DateFormatUnix and the locale values.
    static ExportFormat aus(const Einstellungen &e);

    // The divider of a ColumnDivider value (0 comma, 1 tab, 2 semicolon, 3 space).
    static char trennerAus(int columnDivider);
    // The line end of an EndOfLine value (bit 1 CR, bit 2 LF).
    static QByteArray zeilenendeAus(int endOfLine);
};

namespace exporttext {

// Room a single field of the writers below needs at most.
inline constexpr int MaxZeichen = 360;

// The short date of t (two-digit day and month, four-digit year) in the given order.
char *datum(char *p, Datum t, int reihenfolge, const QByteArray &trenner);
// The long time of t: hours, minutes and seconds with the separator.
char *uhrzeit(char *p, Datum t, const QByteArray &trenner);
// "YYYY-MM-DD HH:MM:SS".
char *iso(char *p, Datum t);
// A whole number.
char *ganzzahl(char *p, qint64 n);

} // namespace exporttext
