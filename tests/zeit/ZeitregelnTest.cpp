/*
 * Tests zeit::ZeitzoneAus, which derives from a QTimeZone and an instant a record of standard and
 * daylight rules in month, weekday and occurrence form, and zeit::ZuOrtszeit and
 * zeit::ZuNormalzeit, which use that record to convert between standard and local time. Rules are
 * compared field by field, and conversions are checked against QTimeZone offsets over a whole year
 * and at sample moments. Values that are no date must pass through unchanged.
 */
#include "zeit/Zeitregeln.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Builds a UTC instant on the full hour, noon unless another hour is given.
QDateTime utc(int j, int m, int t, int h = 12)
{
    return QDateTime(QDate(j, m, t), QTime(h, 0), Qt::UTC);
}

// Expected rule: month, weekday with 0 as Sunday, occurrence in the month with 5 as the last, and
// hour; Berlin's {3, 0, 5, 2} is the last Sunday of March at 2:00.
struct Regel { int monat, wochentag, nr, stunde; };

// The minute is expected to be zero for every zone here.
void erwarteRegel(const Umstellungsregel &r, Regel e, const char *zone)
{
    EXPECT_EQ(r.wMonth, e.monat) << zone;
    EXPECT_EQ(r.wDayOfWeek, e.wochentag) << zone;
    EXPECT_EQ(r.wDay, e.nr) << zone;
    EXPECT_EQ(r.wHour, e.stunde) << zone;
    EXPECT_EQ(r.wMinute, 0) << zone;
}

} // namespace

TEST(Zeitregeln, DerivesDayInMonthRulesFromTheZoneData)
{
    struct Fall { const char *zone; Regel beginn; Regel ende; int sommerBias; };
    // Start hours are read on the standard clock and end hours on the daylight clock, so Berlin
    // goes forward at 2:00 and back at 3:00; Lord Howe shifts by only 30 minutes, hence a bias of
    // -30.
    const Fall faelle[] = {
        {"Europe/Berlin", {3, 0, 5, 2}, {10, 0, 5, 3}, -60},
        {"Europe/Dublin", {3, 0, 5, 1}, {10, 0, 5, 2}, -60},     // winter time flagged as the exception
        {"Europe/London", {3, 0, 5, 1}, {10, 0, 5, 2}, -60},
        {"America/Santiago", {9, 0, 2, 0}, {4, 0, 1, 0}, -60},   // switches at midnight, Saturday to Sunday
        {"America/New_York", {3, 0, 2, 2}, {11, 0, 1, 2}, -60},
        {"Australia/Sydney", {10, 0, 1, 2}, {4, 0, 1, 3}, -60},
        {"Australia/Lord_Howe", {10, 0, 1, 2}, {4, 0, 1, 2}, -30},
    };
    for (const auto &f : faelle) {
        const QTimeZone zone(f.zone);
        ASSERT_TRUE(zone.isValid()) << f.zone;
        const ZeitzonenInfo info = zeit::ZeitzoneAus(zone, utc(2024, 7, 1));
        erwarteRegel(info.DaylightDate, f.beginn, f.zone);
        erwarteRegel(info.StandardDate, f.ende, f.zone);
        // StandardBias stays 0, so Bias alone carries the standard offset.
        EXPECT_EQ(info.StandardBias, 0) << f.zone;
        EXPECT_EQ(info.DaylightBias, f.sommerBias) << f.zone;
    }
    // stand tells which rule holds at the given instant; in January Sydney is in its summer.
    EXPECT_EQ(zeit::ZeitzoneAus(QTimeZone("Europe/Berlin"), utc(2024, 7, 1)).stand, ZeitzonenInfo::Sommerzeit);
    EXPECT_EQ(zeit::ZeitzoneAus(QTimeZone("Europe/Berlin"), utc(2024, 1, 10)).stand, ZeitzonenInfo::Normalzeit);
    EXPECT_EQ(zeit::ZeitzoneAus(QTimeZone("Australia/Sydney"), utc(2024, 1, 10)).stand, ZeitzonenInfo::Sommerzeit);

    // Zones without daylight saving must yield a record with no daylight rule.
    for (const char *ohne : {"UTC", "Asia/Tokyo", "Asia/Kolkata"}) {
        const ZeitzonenInfo info = zeit::ZeitzoneAus(QTimeZone(ohne), utc(2024, 7, 1));
        EXPECT_FALSE(info.hatSommerzeit()) << ohne;
    }
}

// The derived rules convert standard time to local time as the zone data do,
// except at the very instants of the switch-overs.
TEST(Zeitregeln, ConversionsAgreeWithTheZoneOverAWholeYear)
{
    for (const char *name : {"Europe/Berlin", "Europe/Dublin", "America/New_York", "Australia/Sydney", "America/Santiago"}) {
        const QTimeZone zone(name);
        ASSERT_TRUE(zone.isValid()) << name;
        const ZeitzonenInfo info = zeit::ZeitzoneAus(zone, utc(2024, 6, 1));
        ASSERT_TRUE(info.hatSommerzeit()) << name;
        // Bias counts minutes west of UTC, so Berlin's -60 becomes +3600 seconds east.
        const int standard = -info.Bias * 60;
        int verglichen = 0;
        // Starting at 00:30 UTC and stepping three hours keeps samples off the full hours, giving
        // 2924 samples up to noon on 31 December.
        for (QDateTime u = utc(2024, 1, 1, 0).addSecs(1800); u < utc(2024, 12, 31); u = u.addSecs(3 * 3600)) {
            // The local wall clock is rebuilt as a UTC QDateTime so datum::aus reads its fields
            // without shifting them again.
            const Datum normal = datum::aus(u.addSecs(standard));
            const QDateTime lokal = u.addSecs(zone.offsetFromUtc(u));
            ASSERT_NEAR(zeit::ZuOrtszeit(info, normal), datum::aus(QDateTime(lokal.date(), lokal.time(), Qt::UTC)), 1e-9)
                << name << " " << u.toString(Qt::ISODate).toStdString();
            ++verglichen;
        }
        EXPECT_GT(verglichen, 2900);
    }
}

// A table of real zones: for a few moments of the year the standard time
// (the zone's winter time) turns into the local time the zone database gives,
// and back. Zones without daylight saving keep the time as it is.
TEST(Zeitregeln, RealZonesAgreeWithTheZoneDatabase)
{
    struct Zone { const char *name; bool sommerzeit; };
    const Zone zonen[] = {{"Europe/Berlin", true}, {"Europe/Dublin", true}, {"Europe/London", true},
                          {"America/New_York", true}, {"Australia/Sydney", true}, {"America/Santiago", true},
                          {"Asia/Tokyo", false}, {"UTC", false}, {"Asia/Kolkata", false}};
    const QDateTime momente[] = {utc(2026, 1, 15, 9), utc(2026, 3, 20, 23), utc(2026, 5, 2, 4),
                                 utc(2026, 7, 15, 12), utc(2026, 10, 20, 18), utc(2026, 12, 24, 6)};
    for (const auto &[name, sommerzeit] : zonen) {
        const QTimeZone zone(name);
        ASSERT_TRUE(zone.isValid()) << name;
        // The record is taken in June 2026, and the moments below fall in both seasons, so each
        // rule is exercised.
        const ZeitzonenInfo info = zeit::ZeitzoneAus(zone, utc(2026, 6, 1));
        EXPECT_EQ(info.hatSommerzeit(), sommerzeit) << name;
        // Standard time is the clock that runs before the clocks go forward.
        const int standard = -info.Bias * 60;
        for (const QDateTime &u : momente) {
            const QDateTime lokal = u.addSecs(zone.offsetFromUtc(u));
            const Datum ort = datum::aus(QDateTime(lokal.date(), lokal.time(), Qt::UTC));
            const Datum normal = datum::aus(u.addSecs(standard));
            EXPECT_NEAR(zeit::ZuOrtszeit(info, normal), ort, 1e-9) << name << " " << u.toString(Qt::ISODate).toStdString();
            // The reverse conversion must land on the same standard time, so both directions agree
            // at each moment.
            EXPECT_NEAR(zeit::ZuNormalzeit(info, ort), normal, 1e-9) << name << " " << u.toString(Qt::ISODate).toStdString();
        }
    }
}

TEST(Zeitregeln, ValuesThatAreNoDatePassUnchanged)
{
    const ZeitzonenInfo berlin = zeit::ZeitzoneAus(QTimeZone("Europe/Berlin"), utc(2026, 6, 1));
    // Huge and infinite values lie outside any date range, so both conversions must return them
    // untouched.
    for (const double t : {1e308, -1e308, std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(zeit::ZuOrtszeit(berlin, t), t);
        EXPECT_EQ(zeit::ZuNormalzeit(berlin, t), t);
    }
    // NaN cannot compare equal, so only its NaN-ness is checked.
    EXPECT_TRUE(std::isnan(zeit::ZuOrtszeit(berlin, std::numeric_limits<double>::quiet_NaN())));
}
