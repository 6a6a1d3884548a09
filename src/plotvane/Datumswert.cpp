/*
 * Converts between calendar dates and the diagram's day-count doubles, and formats and parses such
 * values for a locale. The free functions build values from dates or from date and time fields,
 * check their range, turn them back into Qt date-times, and count unit boundaries between two
 * values. Formate derives its date and time patterns once in its constructor from the locale. Its
 * formatting methods all go through zuDateTime, so a value out of range shows as the base date at
 * midnight rather than failing. Its parsing methods return a value only on success and leave the
 * output untouched otherwise.
 */
#include "plotvane/Datumswert.h"

#include "zeit/Datum.h"

#include <cmath>

namespace plotvane {

namespace pvdatum {
namespace {
constexpr double Grenze = 2958465.0;   // 31 December 9999
}

double ausDatum(const QDate &d)
{
    return datum::aus(d);
}

double ausDatumZeit(const QDate &d, const QTime &z)
{
    return datum::aus(d, z);
}

double ausDatumZeit(int jahr, int monat, int tag, int stunde, int minute, int sekunde)
{
    // The time of day becomes a fraction of 86400 seconds, e.g. 6:30:00 gives 23400 / 86400 ≈
    // 0.2708 added to the day count.
    return datum::aus(QDate(jahr, monat, tag)) + (stunde * 3600.0 + minute * 60.0 + sekunde) / 86400.0;
}

bool gueltig(double t)
{
    // The upper bound is one day past Grenze, so times during 31 December 9999 still pass.
    return std::isfinite(t) && t >= -657434.0 && t <= Grenze + 1;
}

QDateTime zuDateTime(double t)
{
    // Values that fail the range check map to 30 December 1899 at midnight, the date of value 0.
    if (!gueltig(t))
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    // The date library's fields, as a wall-clock time of no particular zone.
    const QDateTime d = datum::zuQDateTime(t);
    return QDateTime(d.date(), d.time());
}

QDate zuDatum(double t)
{
    return zuDateTime(t).date();
}

long long DateDiff(Einheit e, double a, double b)
{
    if (!gueltig(a) || !gueltig(b))
        return 0;
    // Both ends are first rounded to whole seconds, so fractions under half a second vanish.
    const auto sekunden = [](double t) { return std::llround(t * 86400.0); };
    // Floors toward negative infinity, e.g. x = -1, n = 60 gives -((1 + 59) / 60) = -1, so times
    // before day 0 fall in the right minute, hour or day.
    const auto abgerundet = [](long long x, long long n) { return x >= 0 ? x / n : -((-x + n - 1) / n); };
    switch (e) {
    case Einheit::Sekunden: return sekunden(b) - sekunden(a);
    // Counts boundaries, not elapsed time: 59 s to 61 s gives 1 - 0 = 1 minute.
    case Einheit::Minuten: return abgerundet(sekunden(b), 60) - abgerundet(sekunden(a), 60);
    case Einheit::Stunden: return abgerundet(sekunden(b), 3600) - abgerundet(sekunden(a), 3600);
    case Einheit::Tage: return abgerundet(sekunden(b), 86400) - abgerundet(sekunden(a), 86400);
    case Einheit::Monate: {
        const QDate da = zuDatum(a), db = zuDatum(b);
        // Counts month starts only, e.g. 31 January to 1 February gives 1 even though a single day
        // passed.
        return (db.year() * 12LL + db.month()) - (da.year() * 12LL + da.month());
    }
    case Einheit::Jahre: return zuDatum(b).year() - zuDatum(a).year();
    }
    return 0;
}

Formate::Formate(const QLocale &locale) : m_locale(locale)
{
    // A two-digit pattern such as "dd.MM.yy" becomes "dd.MM.yyyy"; every "yy" in the pattern is
    // widened.
    QString d = locale.dateFormat(QLocale::ShortFormat);
    // four-digit years always
    if (!d.contains(QLatin1String("yyyy")))
        d.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    m_datum = d;
    m_trenner = QLatin1Char('.');
    // The separator is the first character that is neither a letter nor a space, e.g. '/' for
    // "M/d/yyyy"; it stays '.' if there is none.
    for (const QChar c : d)
        if (!c.isLetter() && !c.isSpace()) {
            m_trenner = c;
            break;
        }
    QString k = locale.timeFormat(QLocale::ShortFormat);
    m_kurzeZeit = k;
    // Seconds are added after the minutes when the locale's short time lacks them, e.g. "HH:mm"
    // becomes "HH:mm:ss".
    if (!k.contains(QLatin1Char('s')))
        k.replace(QLatin1String("mm"), QLatin1String("mm:ss"));
    m_langeZeit = k;
}

QString Formate::kurzesDatum(double t) const { return m_locale.toString(zuDateTime(t).date(), m_datum); }
QString Formate::langeZeit(double t) const { return m_locale.toString(zuDateTime(t).time(), m_langeZeit); }
QString Formate::kurzeZeit(double t) const { return m_locale.toString(zuDateTime(t).time(), m_kurzeZeit); }

QString Formate::allgemeinesDatum(double t) const
{
    const QDateTime dt = zuDateTime(t);
    // Midnight is checked on the rounded date-time, so a value just short of midnight that rounds
    // to it also shows as a bare date.
    if (dt.time() == QTime(0, 0))
        return kurzesDatum(t);
    return kurzesDatum(t) + QLatin1Char(' ') + langeZeit(t);
}

QString Formate::monatJahr(double t) const
{
    return m_locale.toString(zuDateTime(t).date(), QStringLiteral("MMMM yyyy"));
}

bool Formate::leseDatum(const QString &text, double &datum) const
{
    const QString s = text.trimmed();
    // Tries the widened pattern first, then the locale's own short pattern with its two-digit
    // year, then ISO. The result carries no time fraction.
    QDate d = m_locale.toDate(s, m_datum);
    if (!d.isValid())
        d = m_locale.toDate(s, m_locale.dateFormat(QLocale::ShortFormat));
    if (!d.isValid())
        d = QDate::fromString(s, Qt::ISODate);
    if (!d.isValid())
        return false;
    datum = ausDatum(d);
    return true;
}

bool Formate::leseZeit(const QString &text, double &zeit) const
{
    const QString s = text.trimmed();
    // The two fixed 24-hour patterns come last and catch input typed without the locale's am/pm
    // markers.
    for (const QString &f : {m_langeZeit, m_kurzeZeit, QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")}) {
        const QTime z = m_locale.toTime(s, f);
        if (z.isValid()) {
            // Milliseconds since midnight as a fraction of a day, e.g. 12:00:00 gives 43200000 /
            // 86400000 = 0.5.
            zeit = z.msecsSinceStartOfDay() / 86400000.0;
            return true;
        }
    }
    return false;
}

} // namespace pvdatum

} // namespace plotvane
