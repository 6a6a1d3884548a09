#include "zeit/Zeitregeln.h"

#include <QDate>

#include <cmath>

bool ZeitzonenInfo::hatSommerzeit() const
{
    auto monat = [](const Umstellungsregel &r) { return r.wMonth >= 1 && r.wMonth <= 12; };
    return monat(StandardDate) && monat(DaylightDate);
}

namespace {

// Far beyond any calendar date the conversions leave a value alone.
bool keinKalenderdatum(Datum t)
{
    return !std::isfinite(t) || std::fabs(t) > 2.9e6;
}

// The switch-over at local time `lokal` as a rule. A day in the last week of
// the month is written as "last" when the neighbouring year's switch-over is
// the last such weekday too (the usual "last Sunday" rules); otherwise as the
// n-th weekday.
Umstellungsregel regelAus(const QDateTime &lokal, const QDate &nachbar)
{
    const QDate d = lokal.date();
    const QTime z = lokal.time();
    Umstellungsregel r;
    r.wMonth = d.month();
    r.wDayOfWeek = d.dayOfWeek() % 7;
    r.wDay = (d.day() - 1) / 7 + 1;
    auto istLetzter = [](const QDate &t) { return t.isValid() && t.day() + 7 > t.daysInMonth(); };
    if (istLetzter(d) && (r.wDay == 5 || !nachbar.isValid() || istLetzter(nachbar)))
        r.wDay = 5;
    r.wHour = z.hour();
    r.wMinute = z.minute();
    r.wSecond = z.second();
    return r;
}

struct Umstellungen
{
    QDateTime beginn;      // clocks go forward, in the local clock that ran before
    QDateTime ende;        // clocks go back, likewise
    int winterOffset = 0;  // seconds east of UTC before the clocks go forward
    int sprung = 0;        // seconds the clocks go forward
};

// The first switch forward and the first switch back within a local year.
bool umstellungenIm(const QTimeZone &zone, int jahr, Umstellungen &u)
{
    const QDateTime von(QDate(jahr, 1, 1).addDays(-2), QTime(0, 0), Qt::UTC);
    const QDateTime bis(QDate(jahr + 1, 1, 1).addDays(2), QTime(0, 0), Qt::UTC);
    bool vor = false, zurueck = false;
    for (const auto &t : zone.transitions(von, bis)) {
        if (!t.atUtc.isValid())
            continue;
        const int offsetVorher = zone.offsetFromUtc(t.atUtc.addSecs(-1));
        const QDateTime lokal = t.atUtc.addSecs(offsetVorher);
        const QDateTime wand(lokal.date(), lokal.time(), Qt::UTC);
        if (wand.date().year() != jahr || t.offsetFromUtc == offsetVorher)
            continue;
        if (t.offsetFromUtc > offsetVorher && !vor) {
            u.beginn = wand;
            u.winterOffset = offsetVorher;
            u.sprung = t.offsetFromUtc - offsetVorher;
            vor = true;
        } else if (t.offsetFromUtc < offsetVorher && !zurueck) {
            u.ende = wand;
            zurueck = true;
        }
    }
    return vor && zurueck;
}

} // namespace

namespace zeit {

Datum Umstellungszeitpunkt(const Umstellungsregel &r, int jahr)
{
    double tag = 0;
    if (r.wMonth >= 1 && r.wMonth <= 12 && r.wDayOfWeek >= 0 && r.wDayOfWeek <= 6) {
        const QDate erster(jahr, r.wMonth, 1);
        if (!erster.isValid()) {
        } else if (r.wDay >= 1 && r.wDay <= 4) {
            const int f = erster.dayOfWeek() % 7; // 0 = Sunday
            const int d = r.wDayOfWeek < f ? r.wDayOfWeek - f + 1 + 7 * r.wDay
                                           : r.wDayOfWeek - f + 1 + 7 * (r.wDay - 1);
            tag = datum::aus(erster.addDays(d - 1));
        } else if (r.wDay == 5) {
            const QDate letzter = erster.addMonths(1).addDays(-1);
            const int zurueck = ((letzter.dayOfWeek() % 7) - r.wDayOfWeek + 7) % 7;
            tag = datum::aus(letzter.addDays(-zurueck));
        }
    }
    return tag + (r.wHour * 3600 + r.wMinute * 60 + r.wSecond) / datum::SekundenProTag;
}

// The windows below are the classic ones: around the two switch-overs the
// windows of the two directions differ by the overlap hour.
Datum ZuOrtszeit(const ZeitzonenInfo &info, Datum t)
{
    if (!info.hatSommerzeit() || keinKalenderdatum(t))
        return t;
    const int jahr = datum::zuDatum(t).year();
    const Datum B = Umstellungszeitpunkt(info.DaylightDate, jahr);
    const Datum E = Umstellungszeitpunkt(info.StandardDate, jahr);
    const double s = info.StandardBias / 1440.0;
    const double d = info.DaylightBias / 1440.0;
    const bool sommer = B < E ? (B + s <= t && t <= E + d) : (t > B + s || t < E + d);
    return sommer ? t - d : t - s;
}

Datum ZuNormalzeit(const ZeitzonenInfo &info, Datum t)
{
    if (!info.hatSommerzeit() || keinKalenderdatum(t))
        return t;
    const int jahr = datum::zuDatum(t).year();
    const Datum B = Umstellungszeitpunkt(info.DaylightDate, jahr);
    const Datum E = Umstellungszeitpunkt(info.StandardDate, jahr);
    const double s = info.StandardBias / 1440.0;
    const double d = info.DaylightBias / 1440.0;
    const bool sommer = B < E ? (B - s <= t && t <= E - d) : (t > B + s || t < E + d);
    return sommer ? t + d : t + s;
}

ZeitzonenInfo ZeitzoneAus(const QTimeZone &zone, const QDateTime &jetzt)
{
    ZeitzonenInfo info;
    if (!zone.isValid())
        return info;
    info.Bias = -zone.standardTimeOffset(jetzt) / 60;
    const int jahr = jetzt.toTimeZone(zone).date().year();
    Umstellungen u, naechstes;
    if (!zone.hasTransitions() || !umstellungenIm(zone, jahr, u))
        return info;
    const bool naechstesBekannt = umstellungenIm(zone, jahr + 1, naechstes);
    info.DaylightDate = regelAus(u.beginn, naechstesBekannt ? naechstes.beginn.date() : QDate());
    info.StandardDate = regelAus(u.ende, naechstesBekannt ? naechstes.ende.date() : QDate());
    info.Bias = -u.winterOffset / 60;
    info.StandardBias = 0;
    info.DaylightBias = -u.sprung / 60;
    info.stand = zone.offsetFromUtc(jetzt) > u.winterOffset ? ZeitzonenInfo::Sommerzeit : ZeitzonenInfo::Normalzeit;
    return info;
}

ZeitzonenInfo SystemZeitzone()
{
    return ZeitzoneAus(QTimeZone::systemTimeZone(), QDateTime::currentDateTimeUtc());
}

} // namespace zeit
