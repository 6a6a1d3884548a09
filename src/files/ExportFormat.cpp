/*
 * Builds the delimited-text format from the settings and writes dates, times and whole numbers
 * straight into a caller's char buffer. Each writer returns the position after what it wrote, so
 * calls chain. Dates are split from a day-count value into calendar fields with integer arithmetic
 * only.
 */
#include "files/ExportFormat.h"

#include "base/Einstellungen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

ExportFormat ExportFormat::aus(const Einstellungen &e)
{
    ExportFormat f;
    f.trenner = trennerAus(e.ColumnDivider);
    f.dezimal = e.DecimalPoint == 1 ? ',' : '.';
    f.zeilenende = zeilenendeAus(e.EndOfLine);
    // A non-zero DateFormat takes precedence over DateFormatUnix; only when both are zero does the
    // numeric form result.
    if (e.DateFormat != 0)
        f.datum = Datumsform::Text;
    else if (e.DateFormatUnix != 0)
        f.datum = Datumsform::Iso;
    else
        f.datum = Datumsform::Zahl;
    f.datumsReihenfolge = e.LocaleDateOrder;
    // toLatin1 turns characters outside Latin-1 into '?'.
    f.datumsTrenner = e.LocaleDateSeparator.toLatin1();
    f.zeitTrenner = e.LocaleTimeSeparator.toLatin1();
    return f;
}

char ExportFormat::trennerAus(int columnDivider)
{
    switch (columnDivider) {
    case 0: return ',';
    case 1: return '\t';
    case 3: return ' ';
    default: return ';';
    }
}

QByteArray ExportFormat::zeilenendeAus(int endOfLine)
{
    QByteArray e;
    // Bit 1 adds CR and bit 2 adds LF, so 3 gives "\r\n" and 0 gives an empty line end.
    if (endOfLine & 1)
        e += '\r';
    if (endOfLine & 2)
        e += '\n';
    return e;
}

namespace exporttext {

namespace {

struct Zerlegt
{
    int jahr, monat, tag, stunde, minute, sekunde;
};

// The calendar fields of a date value, as datum::zuQDateTime reads them
// (the time rounded to the millisecond, seconds cut).
Zerlegt zerlegen(Datum d)
{
    qint64 tage = 0, ms = 0;
    // The integer part truncates toward zero and the fraction counts forward as the time of day,
    // so -1.25 gives day -1 at 06:00. Non-finite or out-of-range values become day 0 at 00:00:00.
    // A fraction that rounds up to a full day moves to the next day.
    if (std::isfinite(d) && std::fabs(d) <= 3.0e6) {
        const double ganz = std::trunc(d);
        tage = qint64(ganz);
        ms = std::llround(std::fabs(d - ganz) * 86400000.0);
        if (ms >= 86400000) {
            ms -= 86400000;
            tage += d >= 0 ? 1 : -1;
        }
    }
    // Days since 1970-01-01, then the civil date (proleptic Gregorian).
    qint64 z = tage - 25569 + 719468;
    // Example: 25569.5 gives z 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10. That is day
    // 1, month 1, year 1970, and ms 43200000 gives 12:00:00.
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    Zerlegt r;
    r.tag = int(doy - (153 * mp + 2) / 5 + 1);
    r.monat = int(mp < 10 ? mp + 3 : mp - 9);
    r.jahr = int(yoe + era * 400 + (r.monat <= 2 ? 1 : 0));
    const qint64 s = ms / 1000;
    r.stunde = int(s / 3600);
    r.minute = int(s / 60 % 60);
    r.sekunde = int(s % 60);
    return r;
}

// Writes only the last two digits of n, with a leading zero.
char *zwei(char *p, int n)
{
    *p++ = char('0' + n / 10 % 10);
    *p++ = char('0' + n % 10);
    return p;
}

char *vier(char *p, int n)
{
    // Years outside 0 to 9999 are written unpadded, with a sign when negative.
    if (n < 0 || n > 9999)
        return std::to_chars(p, p + 12, n).ptr;
    p = zwei(p, n / 100);
    return zwei(p, n % 100);
}

// A separator; at most 8 characters of it.
char *text(char *p, const QByteArray &t)
{
    // The cap keeps a field within MaxZeichen whatever the locale separator is.
    const std::size_t n = std::min<std::size_t>(std::size_t(t.size()), 8);
    std::memcpy(p, t.constData(), n);
    return p + n;
}

} // namespace

char *datum(char *p, Datum t, int reihenfolge, const QByteArray &trenner)
{
    const Zerlegt z = zerlegen(t);
    const QByteArray &s = trenner;
    switch (reihenfolge) {
    case 0:
        p = zwei(p, z.monat), p = text(p, s), p = zwei(p, z.tag), p = text(p, s);
        return vier(p, z.jahr);
    case 1:
        p = zwei(p, z.tag), p = text(p, s), p = zwei(p, z.monat), p = text(p, s);
        return vier(p, z.jahr);
    default:
        p = vier(p, z.jahr), p = text(p, s), p = zwei(p, z.monat), p = text(p, s);
        return zwei(p, z.tag);
    }
}

char *uhrzeit(char *p, Datum t, const QByteArray &trenner)
{
    const Zerlegt z = zerlegen(t);
    const QByteArray &s = trenner;
    p = zwei(p, z.stunde), p = text(p, s), p = zwei(p, z.minute), p = text(p, s);
    return zwei(p, z.sekunde);
}

char *iso(char *p, Datum t)
{
    const Zerlegt z = zerlegen(t);
    p = vier(p, z.jahr);
    *p++ = '-';
    p = zwei(p, z.monat);
    *p++ = '-';
    p = zwei(p, z.tag);
    *p++ = ' ';
    p = zwei(p, z.stunde);
    *p++ = ':';
    p = zwei(p, z.minute);
    *p++ = ':';
    return zwei(p, z.sekunde);
}

char *ganzzahl(char *p, qint64 n)
{
    return std::to_chars(p, p + 24, n).ptr;
}

} // namespace exporttext
